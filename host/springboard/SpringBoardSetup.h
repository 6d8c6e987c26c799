#pragma once

#include <map>
#include <string>
#include <vector>

// Everything SpringBoard is launched with, as plain data: the simulator fills it from a device fixture,
// tests fill it by hand. Identifiers are bundle identifiers; folders are named by their display name.
struct AppSetup {
    std::string bundleIdentifier;
    std::string displayName;
    std::string iconPath;                         // device path of the icon image; empty: no icon
    std::string badge;                            // the badge text; empty: no badge
    bool running = false;                         // running in the background (or in front)
    int pid = 0;                                  // its process id while running; 0: one is assigned
    std::map<std::string, std::string> snapshots; // orientation name ("Portrait") -> device path
    std::string folder;                           // the folder holding its icon; empty: none
    bool hidden = false;                          // no icon on the home screen (system services)
};

struct FolderSetup {
    std::string name;
    std::vector<std::string> apps; // in icon order
};

// The stock items of the status bar, by indicator name: "WiFi", "Time", "Battery".
struct StatusBarSetup {
    std::vector<std::string> items = {"WiFi", "Time", "Battery"};
    int batteryLevel = 100; // percent
    bool hidden = false;
};

struct SpringBoardSetup {
    std::vector<AppSetup> apps;
    std::vector<std::vector<std::string>> pages; // each entry a bundle identifier or a folder name
    std::vector<std::string> dock;
    std::vector<FolderSetup> folders;
    std::vector<std::string> switcher; // most recent first
    std::string frontApp;              // empty: the home screen is in front
    bool hasPasscode = false;
    bool locked = false; // the lock screen is up at launch
    StatusBarSetup statusBar;
    bool colorBadges = false; // the ColorBadges package is installed
};
