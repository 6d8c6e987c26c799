#pragma once

#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardSetup.h"

// Launches SpringBoard in this process from a setup: the application object (made the shared
// application), the installed apps and their processes, the app switcher, the lock, the home screen and
// the status-bar window; the app in front comes to the front; and finally `applicationDidFinishLaunching:`
// is sent to the application object through the runtime, so that an extension loaded before sees it.
// UIScreen and UIDevice must be set up first.
Ref<SpringBoard> launchSpringBoard(const SpringBoardSetup& setup);
