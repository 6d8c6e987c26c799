#pragma once

#include "host/settingsapp/SettingsApp.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class Simulator;

// The Settings app of this process, driven the way a user drives it: rows, buttons and bar buttons by
// their shown labels, switches, segments, the number pad, alerts, swipes, the back button, rotation.
// It runs only in a process without SpringBoard, as on the device. Every method throws ScenarioError
// for what cannot be done, naming the labels on screen.
class SettingsAppEngine {
public:
    static SettingsAppEngine& current();

    bool isOpen() const { return bool(m_app); }
    // Launches the Settings app of this process and opens the pane's root page.
    void open(Simulator& simulator);
    void close();
    void tap(const std::string& label);
    void setSwitch(const std::string& label, bool on);
    void segment(const std::string& label, const std::string& value);
    void type(const std::string& text);
    void alert(const std::string& button);
    void swipe(bool left);
    void back();
    void rotate(long orientation);
    nlohmann::ordered_json dumpPane() const;

    // The restarts of SpringBoard asked for while no supervisor restarts it.
    int respringRequests() const { return m_resprings; }

private:
    SettingsApp& app() const;
    void settle() const;
    void setUpProcess(Simulator& simulator);
    void countResprings();

    std::unique_ptr<SettingsApp> m_app;
    int m_resprings = 0;
    bool m_countingResprings = false;
};
