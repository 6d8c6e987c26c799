#pragma once

#include "host/settingsapp/SettingsApp.h"

#include <nlohmann/json.hpp>

// `dump pane`: the page on screen (its class, title, bar buttons, and each group with its header cell,
// rows and footer), and whatever lies on top of it: a presented sheet with its texts and passcode boxes,
// an alert. Passcode boxes show "•" for a typed digit and "–" for an empty box, never a digit. Also what
// the pane asked of the system: URLs probed and opened.
namespace paneDump {

nlohmann::ordered_json dump(const SettingsApp& app);

} // namespace paneDump
