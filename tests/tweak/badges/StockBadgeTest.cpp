/*
 * Checks when the system's own badge view is hidden: the settings in force when the view is made
 * decide, and later changes leave that view as it is. Each test boots a simulated device from a
 * script and looks at badge views through the probe; the phone test also looks at the dots and at
 * the extension's `datas` list.
 */
#include "tests/tweak/badges/HomeScreenProbe.h"

#include <gtest/gtest.h>

TEST(StockBadge, HiddenExactlyWhenBadgesAreOffAndTheSystemIsOnAtItsCreation) {
    struct Case {
        const char* settings;
        bool hidden;
    };
    // Both `b` and `enable` must be true, as neither alone hides anything; `newb` or an entry for
    // one app does not change the result.
    const Case cases[] = {
        {R"({"b": true, "enable": true})", true},
        {R"({"b": true, "enable": true, "newb": true})", true},
        {R"({"b": true, "enable": true, "com.apple.mobilemail": {"badge_perapp": true}})", true},
        {R"({"b": true})", false},
        {R"({"enable": true})", false},
        {R"({"b": false, "enable": true})", false},
        {"{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SimulatedDevice device;
        HomeScreenProbe home(device);
        device.run(std::string("settings ") + c.settings + "\nboot");
        ASSERT_TRUE(home.badgeView(mail));
        EXPECT_EQ(home.badgeView(mail)->isHidden(), c.hidden) << "a badge of the launch";
        device.run("badge " + notes + " 3");
        EXPECT_EQ(home.badgeView(notes)->isHidden(), c.hidden) << "a badge that came later";
    }
}

TEST(StockBadge, ABadgeViewKeepsTheLookItWasMadeWith) {
    SimulatedDevice device;
    HomeScreenProbe home(device);
    // The view for mail is made during the boot, with `b` on, and the one for notes only after
    // `unset b`, so one device holds a hidden and a shown badge at once.
    device.run(R"(settings {"b": true, "enable": true}
boot
unset b
badge com.apple.mobilenotes 1)");
    EXPECT_TRUE(home.badgeView(mail)->isHidden()) << "made while badges were off";
    EXPECT_FALSE(home.badgeView(notes)->isHidden()) << "made after they came back";
    device.run(R"(settings {"b": true}
badge com.apple.mobilenotes 2)");
    EXPECT_FALSE(home.badgeView(notes)->isHidden()) << "a new text does not make a new badge view";
}

// A settings file left from an iPad changes nothing on a phone: the system does not run there, and the
// pane shows nothing to undo it with.
TEST(StockBadge, OnAPhoneTheBadgeHooksOnlyPassOn) {
    SimulatedDevice device;
    HomeScreenProbe home(device);
    device.run(R"(device iphone5s
settings {"b": true, "enable": true, "newb": true}
boot
badge com.apple.mobilenotes 3
launch com.apple.mobilenotes
wait 1
home
wait 1)");
    for (const std::string& app : {mail, notes}) {
        SCOPED_TRACE(app);
        ASSERT_TRUE(home.badgeView(app));
        EXPECT_FALSE(home.badgeView(app)->isHidden());
        EXPECT_FALSE(home.dot(app));
    }
    auto datas = device.extension().at("datas").get<std::vector<std::string>>();
    EXPECT_TRUE(datas.empty()) << "no badge is recorded";
}
