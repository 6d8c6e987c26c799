#pragma once

// What the simulator and the tests know of the extension: the numbers its windows and views are found by,
// and the entry points of its state. These are the extension's own constants, so nothing outside it
// copies a number, and the state is reached by C names that no change of a global's type or of the C++
// ABI can break.

#include "tweak/core/OverlayWindow.h"
#include "tweak/lock/LockViews.h"
#include "tweak/panel/PanelTags.h"

#define TRIVELA_EXTENSION_STATE "TrivelaExtensionState"
#define TRIVELA_SET_EXTENSION_STATE "TrivelaSetExtensionState"

extern "C" {
// The process-wide state of the extension as a JSON object; objects (windows, the SpringBoard object) as
// whether they are set. The text stays valid until the next call.
const char* TrivelaExtensionState();
// Sets the fields of a JSON object that a test may put in place before the user's next step. Answers
// nullptr when every field was set, else why not; that text stays valid until the next call.
const char* TrivelaSetExtensionState(const char* json);
}
