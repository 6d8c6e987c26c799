#pragma once

#include "host/uikit/UIWindow.h"

// The extension's own window lies above the status bar and SpringBoard's alerts.
inline constexpr UIWindowLevel overlayWindowLevel = UIWindowLevelStatusBar + 532;
