#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// What closing a tile does to its app: in badged-apps mode its badge is cleared and its home-screen dot
// comes back; in running-apps mode the app ends, unless the menu's OK has ended every app already.
void applyCloseEffect(const std::string& identifier);

// Ends an app of the 8.0 switcher and drops its layout from the switcher.
void endSwitcherApp(const id& switcherModel, const id& layout, const std::string& identifier);
