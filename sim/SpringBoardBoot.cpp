/*
 * Turns a device profile and fixture into the process-wide state SpringBoard starts from, then
 * launches it. The two halves are separate so that the caller can load the extension between them,
 * carrying the setup from the first to the second.
 */
#include "sim/SpringBoardBoot.h"

#include "host/biometrickit/SBUIBiometricEventMonitor.h"
#include "host/colorbadges/ColorBadges.h"
#include "host/foundation/Sysctl.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardLaunch.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UIScreen.h"
#include "sim/fixtures/DeviceFixture.h"

SpringBoardSetup prepareSpringBoardProcess(const DeviceProfile& profile, const nlohmann::json* fixture) {
    Sysctl::setValue("hw.machine", profile.machine);
    UIScreen::setUpMainScreen(CGSizeMake(profile.screenWidth, profile.screenHeight), profile.screenScale);
    UIDevice::setUp(profile.model, profile.systemVersion);
    SBUIBiometricEventMonitor::setHardwarePresent(profile.touchID);
    // Must precede the ColorBadges step, which takes its answer from this setup.
    SpringBoardSetup setup = prepareDeviceFixture(profile, fixture);
    // Another package's class exists only where that package is installed.
    ColorBadges::setInstalled(setup.colorBadges);
    return setup;
}

void launchSpringBoardProcess(const SpringBoardSetup& setup) {
    launchSpringBoard(setup);
}
