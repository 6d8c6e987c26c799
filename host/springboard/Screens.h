#pragma once

#include "host/uikit/UIWindow.h"

#include <string>

class UIImage;
class UILabel;

// SpringBoard's screens above the home screen: the app in front, the app switcher, banners, the lock
// screen and the dark display. Each follows the model; `refresh` is called wherever that state changes.
namespace screens {

// Window levels: the app just above the home screen, everything else below the status bar but the dark
// display, which hides the status bar too.
inline constexpr UIWindowLevel frontAppLevel = 1;
inline constexpr UIWindowLevel folderLevel = 300;
inline constexpr UIWindowLevel switcherLevel = 400;
inline constexpr UIWindowLevel lockScreenLevel = 600;
inline constexpr UIWindowLevel bannerLevel = 900;
inline constexpr UIWindowLevel displayOffLevel = UIWindowLevelAlert + 1000;

void refresh();

// A hidden window covering the screen in the current interface orientation. It takes no touches, so
// the model's own event handling stays the only input path.
Ref<UIWindow> makeWindow(UIWindowLevel level);
// Turns the window to the interface orientation, as the home screen turns.
void orient(UIWindow& window);
bool isLandscape();

Ref<UILabel> makeLabel(CGRect frame, const std::string& font, CGFloat size);
// The app's snapshot for the current orientation, or nil when it has none.
Ref<UIImage> snapshotImage(const std::string& bundleIdentifier);

} // namespace screens
