#pragma once

#include <array>
#include <string_view>

// Every key of the settings file: what it holds, what its absence means, which page of the settings pane
// sets it, and what it does. Anything that reads or writes a key lists it here; the simulator's
// `trivela-sim settings` prints this table and warns about a key that is not in it.
struct SettingsKey {
    std::string_view name;
    std::string_view type;   // as stored: "boolean", "string", "colour name", "dictionary"
    std::string_view absent; // what a missing key reads as
    std::string_view page;   // where it is set
    std::string_view meaning;
};

// Per-app exceptions live under the app's identifier (any key with a dot in it), as a dictionary of these.
inline constexpr std::string_view perAppEntryName = "APP-IDENTIFIER";
inline constexpr std::array<std::string_view, 2> perAppKeys = {"hide_perapp", "badge_perapp"};

inline constexpr std::array<SettingsKey, 28> settingsKeys = {{
    {"enable", "boolean", "NO", "root page",
     "master switch: status item, panel and badge styling run only while YES"},
    {"hide", "boolean", "NO", "status-icon page", "the status item is hidden for good; no pulse"},
    {"hide_t", "boolean", "NO", "status-icon page", "the status item shows only while some app is badged"},
    {"glow", "boolean", "NO", "status-icon page", "the status item pulses while some app is badged"},
    {"tint", "colour name", "clear", "status-icon colour page", "colour of the pulse glow"},
    {"badge", "boolean", "NO", "configuration page",
     "running-apps mode: the panel lists the app switcher, a double press of home opens it"},
    {"light", "boolean", "NO", "configuration page", "light panel, and the light dimming behind it"},
    {"back", "boolean", "NO", "configuration page",
     "the screen behind the open panel is left almost undimmed"},
    {"fast", "boolean", "NO", "configuration page", "animations take a quarter of their duration"},
    {"blur", "boolean", "NO", "configuration page", "a full-window blur fades in with the panel"},
    {"ca", "boolean", "NO", "configuration page", "tiles show app snapshots (cards) instead of icons"},
    {"close", "boolean", "NO", "configuration page",
     "tiles close by the long-press edit mode (NO: by swiping)"},
    {"paging", "boolean", "NO", "configuration page", "the tile area pages"},
    {"amount", "string", "4", "configuration page", "tiles across one page: \"1\" to \"5\""},
    {"rech", "boolean", "NO", "placement page",
     "the panel goes where position says (NO: it follows reachability)"},
    {"position", "string", "top", "placement page",
     "panel placement while rech: \"top\", \"middle\", \"bottom\""},
    {"b", "boolean", "NO", "configuration page", "SpringBoard's own home-screen badges are hidden"},
    {"newb", "boolean", "NO", "badge-dot page", "a small dot is drawn in place of a hidden badge"},
    {"auto", "boolean", "NO", "badge-dot page", "the dot takes the icon's average colour"},
    {"colors", "colour name", "red", "badge-dot colour page", "colour of the dot"},
    {"pass", "boolean", "NO", "passcode page", "the panel is locked behind the passcode"},
    {"password", "string", "no passcode", "passcode page",
     "SHA-256 of the four digits, 64 lowercase hex characters; empty: no passcode"},
    {"where", "string", "every", "passcode page",
     "when the panel asks: \"every\" opening, \"everyoff\" after the display was off, \"lockscreen\""},
    {"touchid", "boolean", "NO", "passcode page", "on Touch ID devices the Touch ID page comes first"},
    {"ask", "boolean", "NO", "passcode page", "a page with the app count and an unlock button comes first"},
    {"clear", "boolean", "NO", "passcode page", "the keypad's keys carry their digit and letter captions"},
    {"hasTouchID", "string", "NO", "written by SpringBoard at launch",
     "\"1\" or \"0\": the device has Touch ID"},
    {perAppEntryName, "dictionary", "both NO", "app page",
     "per-app exceptions: hide_perapp keeps the app off the panel, badge_perapp keeps the dot off its icon"},
}};

inline constexpr const SettingsKey* settingsKeyNamed(std::string_view name) {
    for (const SettingsKey& key : settingsKeys) {
        if (key.name == name)
            return &key;
    }
    return nullptr;
}
