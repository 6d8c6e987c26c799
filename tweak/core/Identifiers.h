#pragma once

#include <string>

// The system's own names, each defined once and shared by SpringBoard and the settings pane.
inline const std::string SettingsDomain = "app.trivela.settings";
inline const std::string SettingsPath = "/var/mobile/Library/Preferences/" + SettingsDomain + ".plist";
inline const std::string StatusItemIdentifier = "app.trivela.statusitem";
inline const std::string ListenerName = "app.trivela.panel";
inline const std::string SupportDir = "/Library/Application Support/Trivela/";
