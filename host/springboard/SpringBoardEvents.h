#pragma once

#include <string>

// The hardware and system events of the simulated device. Each enters SpringBoard the way the real one
// handles it, through the methods SpringBoard is told them by, so that hooks on them see every event.
namespace springboardEvents {

// An app's badge changes; an empty text or "0" clears it. False for an identifier of no app.
bool setBadge(const std::string& bundleIdentifier, const std::string& badge);
// The user opens an app from the home screen. False for an identifier of no app.
bool launch(const std::string& bundleIdentifier);
void pressHome();
void doublePressHome();
void turnDisplayOff();
void turnDisplayOn();
// The user unlocks the device, typing the device passcode when it has one; a dark display lights first.
void unlock();
// The device turns to a UIDeviceOrientation (1 to 6). An iPad's interface follows it in the four upright
// orientations; an iPhone's home screen stays upright.
void rotate(long orientation);
// One-handed mode, which exists from iOS 8; false where it does not.
bool setReachability(bool active);
void presentBanner(const std::string& title, const std::string& message);
void setStatusBarHidden(bool hidden);

} // namespace springboardEvents
