#pragma once

#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <filesystem>
#include <sstream>
#include <string>

// The realistic settings file every benchmark reads: all keys, 20 per-app entries, 3.5 KB.
std::filesystem::path settingsFixture();

// Sleeps until the file's last change is older than the timestamp granularity, so that reads of it
// measure an unchanged file, as a device sees one between two changes in the settings pane.
void waitUntilSettled(const std::filesystem::path& file);

// A booted iPad whose settings are the fixture, with `badgedApps` badged apps on its home screen, driven
// by scenario lines as trivela-sim drives it. One per process: the extension's globals are per process.
class BenchDevice {
public:
    static BenchDevice& withBadgedApps(int badgedApps);

    void run(const std::string& line);
    Simulator& simulator() { return m_simulator; }
    bool panelShown() const;
    // Opens the panel as the user does, by a tap on the status item, and waits for its animation.
    void openPanel();

private:
    explicit BenchDevice(int badgedApps);

    std::ostringstream m_out;
    Simulator m_simulator;
    ScenarioRunner m_runner;
};
