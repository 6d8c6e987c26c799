#pragma once

#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <filesystem>
#include <sstream>
#include <string>

// The realistic settings file every benchmark reads: all keys, 20 per-app entries, 3.5 KB.
std::filesystem::path settingsFixture();

// Puts the fixture's bytes (or, with `variant`, the same settings in other bytes) in place of the settings
// file at that host path, as the settings pane's process does: a new file renamed over the old one.
void rewriteLikeTheSettingsPane(const std::filesystem::path& file, bool variant);

// A booted iPad whose settings are the fixture, with `badgedApps` badged apps on its home screen, driven
// by scenario lines as trivela-sim drives it. One per process: the extension's globals are per process.
class BenchDevice {
public:
    static BenchDevice& withBadgedApps(int badgedApps);

    void run(const std::string& line);
    Simulator& simulator() { return m_simulator; }
    // The settings file rewritten as the settings pane does (see rewriteLikeTheSettingsPane).
    void rewriteSettings(bool variant);
    bool panelShown() const;
    // Opens the panel as the user does, by a tap on the status item, and waits for its animation.
    void openPanel();
    // As the user meets the panel: a tap on the status item, the opening animation, a tap outside the panel
    // and the closing animation, with every timer of that second of device time.
    void openAndClosePanel();

private:
    explicit BenchDevice(int badgedApps);

    std::ostringstream m_out;
    Simulator m_simulator;
    std::filesystem::path m_settings;
    ScenarioRunner m_runner;
};
