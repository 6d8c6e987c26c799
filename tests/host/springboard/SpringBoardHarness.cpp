/*
 * Sets up a screen, a device and a description of installed apps, and leaves SpringBoard itself
 * unstarted until launch is called. In between, tests can alter the description or install hooks.
 * The lookups go through SpringBoard's shared controllers and so are for use after launch.
 */
#include "tests/host/springboard/SpringBoardHarness.h"

#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SBIconViewMap.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardLaunch.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UIScreen.h"

namespace {

// Fills in only the identifier and the name; badge, folder, pid and flags keep their defaults
// until the constructor sets them.
AppSetup makeApp(std::string bundle, std::string name) {
    AppSetup app;
    app.bundleIdentifier = std::move(bundle);
    app.displayName = std::move(name);
    return app;
}

} // namespace

SpringBoardHarness::SpringBoardHarness(const std::string& systemVersion, const std::string& model) {
    // 768 by 1024 points at scale 2, which is 1536 by 2048 pixels.
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 2);
    UIDevice::setUp(model, systemVersion);

    AppSetup mail = makeApp("com.apple.mobilemail", "Mail");
    mail.badge = "3";
    mail.running = true;
    mail.pid = 200;
    AppSetup clock = makeApp("com.apple.mobiletimer", "Clock");
    clock.running = true;
    AppSetup notes = makeApp("com.apple.mobilenotes", "Notes");
    notes.badge = "2";
    notes.folder = "Work";
    AppSetup web = makeApp("com.apple.WebViewService", "WebViewService");
    // Hidden, and therefore named in neither the pages nor the dock below.
    web.hidden = true;
    setup.apps = {mail,  makeApp("com.apple.MobileSMS", "Messages"),   clock,
                  notes, makeApp("com.apple.Preferences", "Settings"), web};
    // "Work" ties three places together: the folder of Notes, this list and the first page.
    // Renaming it means changing all of them.
    setup.folders = {{"Work", {"com.apple.mobilenotes"}}};
    setup.pages = {{"com.apple.MobileSMS", "com.apple.mobiletimer", "Work"}, {"com.apple.Preferences"}};
    setup.dock = {"com.apple.mobilemail"};
    setup.switcher = {"com.apple.mobilemail", "com.apple.mobiletimer"};
}

Ref<SpringBoard> SpringBoardHarness::launch() {
    return launchSpringBoard(setup);
}

Ref<SBApplication> SpringBoardHarness::app(const std::string& bundle) const {
    return SBApplicationController::sharedInstance()->applicationWithBundleIdentifier(bundle);
}

Ref<SBIconView> SpringBoardHarness::iconView(const std::string& identifier) const {
    // Goes from identifier to icon through the model, then from icon to view through the home
    // screen's map.
    Ref<SBIconModel> model = SBIconController::sharedInstance()->model();
    return SBIconViewMap::homescreenMap()->viewForIcon(
        model->expectedIconForDisplayIdentifier(identifier).get());
}

// One list for the whole process, created at first use. It is not emptied between tests, so
// whoever records must clear it.
std::vector<std::string>& recordedCalls() {
    static std::vector<std::string> calls;
    return calls;
}
