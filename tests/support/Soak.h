#pragma once

#include "tests/support/SimulatedDevice.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Random use of a booted device, as scenario lines: touches, badges, buttons, rotations, display cycles,
// Activator gestures, fingers on the sensor, settings changes, app launches and time. The same seed and
// app list give the same lines.
class SoakScenario {
public:
    SoakScenario(std::uint32_t seed, std::vector<std::string> apps);
    std::string nextEvent();

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    const std::string& anyApp() { return m_apps[std::size_t(between(0, int(m_apps.size()) - 1))]; }
    std::string point();
    std::string settingsChange();

    std::mt19937 m_random;
    std::vector<std::string> m_apps;
};

struct SoakFigures {
    int events = 0;
    int refused = 0;       // events the device refused, as the scenario runner says why
    int withPanelOpen = 0; // events after which the panel was open
    double deviceSeconds = 0;
    std::vector<std::string> violations; // "after line N (EVENT): what broke"
};

// Boots the device, then runs that many events, checking the invariants after each one; stops at the
// first event that breaks one.
SoakFigures soak(SimulatedDevice& device, std::uint32_t seed, int events);
