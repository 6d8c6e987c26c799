#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

// SpringBoard as the system sees it: classes found by name at run time, and the members that differ
// between iOS 7 and 8 chosen here only. A missing class or object answers nil, 0 or nothing.
namespace springBoardInterface {

// The device's system version read as a float, compared with 8.0.
bool isIOS8OrLater();

// The main screen's size as it is held upright. From iOS 8 the screen's bounds follow the interface
// orientation; every placement of the panel is written for the upright size that iOS 7 always gives.
CGSize portraitScreenSize();
// One-handed mode has lowered the screen; NO before iOS 8, which has no such mode.
bool reachabilityModeActive();

// An app's identifier: its bundle identifier from 8.0, its display identifier before; empty when the
// object does not answer the member.
std::string appIdentifier(const id& application);
id applicationWithIdentifier(const std::string& identifier);
// The app switcher's identifiers, most recent first.
std::vector<std::string> switcherIdentifiers();
// The identifier of the app in front; "-", which matches no app, when it cannot be asked.
std::string foregroundAppIdentifier();

// An icon's home-screen view, and an app identifier's.
id iconViewForIcon(const id& icon);
id iconViewForIdentifier(const std::string& identifier);

// The same lookups for many apps in a row: the controllers, the icon model and the system version are
// asked once, at construction.
class AppLookup {
public:
    AppLookup();
    id application(const std::string& identifier) const;
    id iconView(const std::string& identifier) const;

private:
    id m_applications;
    SEL m_applicationSelector;
    id m_iconModel;
    id m_iconViews;
};
// SBIconView's defaultIconSize; zero when the class is missing.
CGSize defaultIconSize();

} // namespace springBoardInterface
