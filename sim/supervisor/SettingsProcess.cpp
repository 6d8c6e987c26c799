#include "sim/supervisor/SettingsProcess.h"

#include "host/uikit/UIColor.h"
#include "host/uikit/UIFont.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UIWindow.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/SpringBoardBoot.h"

namespace settingsProcess {

namespace {

constexpr CGFloat navigationBarHeight = 64; // the status bar's 20 points and the 44 of the bar

Ref<UIView> navigationBar(CGFloat width) {
    Ref<UIView> bar = alloc<UIView>();
    bar->initWithFrame(CGRectMake(0, 0, width, navigationBarHeight));
    bar->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.97, 1));
    Ref<UILabel> title = alloc<UILabel>();
    title->initWithFrame(CGRectMake(0, 20, width, 44));
    title->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 17));
    title->setTextAlignment(NSTextAlignmentCenter);
    title->setText("Settings");
    bar->addSubview(title);
    Ref<UIView> hairline = alloc<UIView>();
    hairline->initWithFrame(CGRectMake(0, navigationBarHeight - 0.5, width, 0.5));
    hairline->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.7, 1));
    bar->addSubview(hairline);
    return bar;
}

} // namespace

void launch() {
    static Ref<UIWindow>& window = *new Ref<UIWindow>(); // lives as long as the process
    CGRect bounds = UIScreen::mainScreen()->bounds();
    window = alloc<UIWindow>();
    window->initWithFrame(bounds);
    window->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.94, 0.94, 0.96, 1));
    window->addSubview(navigationBar(bounds.size.width));
    window->makeKeyAndVisible();
}

} // namespace settingsProcess

// Until the Settings app has pages of its own it only opens, in a process without SpringBoard; the
// supervisor brings it in front.
TRIVELA_SIM_COMMANDS(SettingsApp) {
    registry.add({"settings-app", "open", 1, 1, CommandPhase::BeforeBoot, false,
                  [](Simulator& simulator, const CommandArguments& args) {
                      if (args[0] != "open")
                          throw ScenarioError("the Settings app has no pages yet: only settings-app open");
                      prepareDevicePlatform(simulator.profile());
                      settingsProcess::launch();
                  }});
}
