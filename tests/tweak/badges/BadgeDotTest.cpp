/*
 * Checks when a badged icon carries a dot, where it sits, how it is tinted and how it fades.
 * Scenario lines set the settings, boot the device and then change badges or launch apps, and the
 * probe reads the icon views in this process. Settings go in before the boot because apps badged
 * at launch get their dots there. `wait` lines move a fade along, so it can be looked at midway.
 */
#include "host/springboard/SBIconImageView.h"
#include "host/uikit/UIImageView.h"
#include "tests/support/TestNames.h"
#include "tests/tweak/badges/HomeScreenProbe.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

const std::string safari = "com.apple.mobilesafari";

// A null colour fails the test and comes back as four zeros, the same as `clear`, so it is the
// failed check and not the value that tells them apart.
std::vector<CGFloat> components(const Ref<UIColor>& color) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    EXPECT_TRUE(color && color->getRedGreenBlueAlpha(&r, &g, &b, &a));
    return {r, g, b, a};
}

class BadgeDotTest : public ::testing::Test {
protected:
    void boot(const std::string& settings) { device.run("settings " + settings + "\nboot"); }

    Ref<UIImageView> dot(const std::string& app) { return cast<UIImageView>(home.dot(app)); }

    SimulatedDevice device;
    HomeScreenProbe home{device};
};

const char* dots = R"({"enable": true, "b": true, "newb": true})";

} // namespace

TEST_F(BadgeDotTest, EveryBadgedIconGetsOneDotAtTheTopRightOfItsImage) {
    boot(dots);
    Ref<UIImageView> mailDot = dot(mail);
    ASSERT_TRUE(mailDot);
    EXPECT_FALSE(home.dot(notes)) << "no badge, no dot";
    EXPECT_FALSE(home.dot(safari));

    Ref<UIView> image = home.iconView(mail)->iconImageView();
    CGSize size = mailDot->image()->size();
    EXPECT_GT(size.width, 0);
    // The dot lies in the icon view, beside the image: with an image 76 wide and a dot 20 wide, x
    // is 56, and the right edges meet as long as the image starts at x 0.
    EXPECT_EQ(mailDot->frame(), CGRectMake(image->frame().size.width - size.width, image->frame().origin.y,
                                           size.width, size.height));
    EXPECT_EQ(mailDot->superview(), home.iconView(mail));
    // A template image gives just its shape and the view's tint colour fills it, which the colour
    // tests rely on.
    EXPECT_EQ(mailDot->image()->renderingMode(), UIImageRenderingModeAlwaysTemplate);
    EXPECT_EQ(mailDot->image()->fileName().rfind("trivelaMiniNotification", 0), 0u)
        << mailDot->image()->fileName();
    EXPECT_EQ(mailDot->alpha(), 1);

    device.run("badge " + mail + " 13");
    // `viewWithTag` answers a single view, so a second dot would go unseen through the probe;
    // counting the subviews by the same tag finds it.
    int count = 0;
    for (const auto& view : home.iconView(mail)->subviews())
        count += view->tag() == 1953;
    EXPECT_EQ(count, 1) << "a new badge text keeps the one dot";
}

TEST_F(BadgeDotTest, NoDotUnlessBadgesAreHiddenTheSystemIsOnAndDotsAreWanted) {
    for (const char* settings : {R"({"enable": true, "b": true})", R"({"enable": true, "newb": true})",
                                 R"({"b": true, "newb": true})"}) {
        SCOPED_TRACE(settings);
        SimulatedDevice device;
        HomeScreenProbe home(device);
        // Mail is badged at launch and notes afterwards, so both ways to a dot are tried with one
        // of the three switches missing.
        device.run(std::string("settings ") + settings + "\nboot\nbadge " + notes + " 1");
        EXPECT_FALSE(home.dot(mail));
        EXPECT_FALSE(home.dot(notes));
    }
}

TEST_F(BadgeDotTest, AnAppKeptFromDotsHasNoneWhileTheOthersDo) {
    boot(R"({"enable": true, "b": true, "newb": true, "com.apple.mobilemail": {"badge_perapp": true}})");
    EXPECT_FALSE(home.dot(mail));
    EXPECT_TRUE(home.badgeView(mail)->isHidden()) << "its stock badge stays hidden";
    EXPECT_TRUE(home.dot(messages));
}

TEST_F(BadgeDotTest, TheDotIsTintedByNameRedByDefaultOrInTheIconsOwnColour) {
    struct Case {
        const char* colors; // nullptr: the key is missing
        std::vector<CGFloat> rgba;
    };
    // Names match by exact case: `blue` gives {0, 0, 1, 1}, while `Blue`, the unlisted `teal` and
    // a missing key all give red.
    const Case cases[] = {
        {"blue", {0, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}}, {"clear", {0, 0, 0, 0}},
        {"Blue", {1, 0, 0, 1}}, {"teal", {1, 0, 0, 1}},   {nullptr, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colors ? c.colors : "missing");
        SimulatedDevice device;
        HomeScreenProbe home(device);
        json settings = json::parse(dots);
        if (c.colors)
            settings["colors"] = c.colors;
        device.run("settings " + settings.dump() + "\nboot");
        Ref<UIView> dot = home.dot(mail);
        ASSERT_TRUE(dot);
        EXPECT_EQ(components(dot->tintColor()), c.rgba);
    }
}

TEST_F(BadgeDotTest, WithAutoTheDotTakesTheIconImagesMergedColour) {
    // A named colour is set as well, so the test also shows that `auto` wins over `colors`.
    boot(R"({"enable": true, "b": true, "newb": true, "auto": true, "colors": "blue"})");
    for (const std::string& app : {mail, messages}) {
        Ref<UIImage> icon = home.iconView(app)->iconImageView()->contentsImage();
        Ref<UIColor> expected = cast<UIColor>(send<id>(icon, "mergedColor"));
        ASSERT_TRUE(home.dot(app));
        EXPECT_EQ(components(home.dot(app)->tintColor()), components(expected)) << app;
    }
    EXPECT_NE(components(home.dot(mail)->tintColor()), components(home.dot(messages)->tintColor()))
        << "each icon gives its own colour";
}

TEST_F(BadgeDotTest, ADotIsNeverRetintedAfterItWasMade) {
    boot(R"({"enable": true, "b": true, "newb": true, "colors": "green"})");
    // Mail has its green dot already, and a new badge text leaves it so; notes gets its first dot
    // after the change and takes blue.
    device.run(R"(settings {"colors": "blue"}
badge com.apple.mobilemail 20
badge com.apple.mobilenotes 1)");
    EXPECT_EQ(components(home.dot(mail)->tintColor()), (std::vector<CGFloat>{0, 1, 0, 1}));
    EXPECT_EQ(components(home.dot(notes)->tintColor()), (std::vector<CGFloat>{0, 0, 1, 1}));
}

TEST_F(BadgeDotTest, ABadgeGoingAwayFadesTheDotOutAndRemovesIt) {
    boot(dots);
    device.run("badge " + mail + " 0");
    Ref<UIView> fading = home.dot(mail);
    ASSERT_TRUE(fading);
    // The alpha holds its end value at once while the view stays in place; the animation carries
    // what is seen on the way.
    EXPECT_EQ(fading->alpha(), 0);
    auto animation = fading->layer()->animationForKey("opacity");
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(animation->duration(), 0.2);
    device.run("wait 0.1");
    EXPECT_TRUE(home.dot(mail));
    // 0.1 and 0.15 make 0.25 seconds, past the 0.2 second fade, whose end takes the view away.
    device.run("wait 0.15");
    EXPECT_FALSE(home.dot(mail));
    device.run("badge " + mail + " 1");
    ASSERT_TRUE(home.dot(mail));
    EXPECT_EQ(home.dot(mail)->alpha(), 1) << "a new dot shows at once";
    EXPECT_FALSE(home.dot(mail)->layer()->animationForKey("opacity"));
}

TEST_F(BadgeDotTest, ABadgeSetAgainWithinTheFadeOutKeepsItsDot) {
    boot(dots);
    // No wait separates the two badges, so the second arrives inside the 0.2 second fade; waiting
    // a second then lets the end of that fade go by.
    device.run("badge " + mail + " 0\nbadge " + mail + " 3\nwait 1");
    ASSERT_TRUE(home.dot(mail)) << "the fade-out's end leaves the dot of the new badge";
    EXPECT_EQ(home.dot(mail)->alpha(), 1);
    EXPECT_EQ(home.iconView(mail)->icon()->badgeValue(), 3);
}

TEST_F(BadgeDotTest, TheDotFadesOutWhileItsAppIsInFrontAndBackWhenItLeaves) {
    struct Case {
        bool fast;
        double out;
        double in;
    };
    // `fast` divides both times by four: 0.2 becomes 0.05 and 0.5 becomes 0.125.
    for (const Case c : {Case{false, 0.2, 0.5}, Case{true, 0.05, 0.125}}) {
        SCOPED_TRACE(c.fast ? "fast" : "normal");
        SimulatedDevice device;
        HomeScreenProbe home(device);
        json settings = json::parse(dots);
        settings["fast"] = c.fast;
        device.run("settings " + settings.dump() + "\nboot\nlaunch " + mail);
        // The reference is kept across launch and return, so the checks after `home` are about
        // this same view and not a replacement.
        Ref<UIView> dot = home.dot(mail);
        ASSERT_TRUE(dot);
        EXPECT_EQ(dot->alpha(), 0);
        ASSERT_TRUE(dot->layer()->animationForKey("opacity"));
        EXPECT_DOUBLE_EQ(dot->layer()->animationForKey("opacity")->duration(), c.out);
        // Half the fade, then a whole one more: for 0.2 that is 0.1 and then 0.3 seconds after the
        // launch, midway and past the end.
        device.run("wait " + std::to_string(c.out / 2));
        EXPECT_GT(HomeScreenProbe::shownAlpha(dot), 0);
        EXPECT_LT(HomeScreenProbe::shownAlpha(dot), 1);
        device.run("wait " + std::to_string(c.out));
        EXPECT_EQ(HomeScreenProbe::shownAlpha(dot), 0);
        EXPECT_EQ(home.dot(messages)->alpha(), 1) << "other apps' dots stay";

        device.run("home");
        EXPECT_EQ(dot->alpha(), 1);
        ASSERT_TRUE(dot->layer()->animationForKey("opacity"));
        EXPECT_DOUBLE_EQ(dot->layer()->animationForKey("opacity")->duration(), c.in);
        device.run("wait " + std::to_string(c.in + 0.01));
        EXPECT_EQ(HomeScreenProbe::shownAlpha(dot), 1);
    }
}

TEST_F(BadgeDotTest, TheHomeDumpShowsTheDots) {
    boot(dots);
    json home = device.dump("home");
    bool found = false;
    for (const json& icon : home["dock"]) {
        if (icon["icon"]["nodeIdentifier"] != mail)
            continue;
        for (const json& subview : icon["subviews"])
            found = found || subview["tag"] == 1953;
    }
    EXPECT_TRUE(found) << home["dock"].dump();
}

// Before iOS 8 apps are known by their display identifiers, and folders are found through them too.
TEST_F(BadgeDotTest, OnIOS7TheDotFadesAndFoldersReachTheirApps) {
    device.simulator().setFixture({{"device", "ipad2-ios7"},
                                   {"apps",
                                    {{{"bundle", "org.example.x"}, {"badge", 1}},
                                     {{"bundle", "org.example.a"}, {"folder", "Work"}},
                                     {{"bundle", "org.example.b"}, {"folder", "Work"}}}}});
    device.run(std::string("device ipad2-ios7\nsettings ") + dots +
               "\nboot\nbadge org.example.b 2\nbadge org.example.a 1");
    // At boot the list is x, and badging b gives b, x. Badging a goes through the folder in its
    // order, a and then b, moving each to the front, so b ends up ahead of a; without the folder
    // the list would be a, b, x.
    EXPECT_EQ(home.datas(), (std::vector<std::string>{"org.example.b", "org.example.a", "org.example.x"}));
    device.run("launch org.example.x\nwait 0.3");
    ASSERT_TRUE(home.dot("org.example.x"));
    EXPECT_EQ(home.dot("org.example.x")->alpha(), 0);
    device.run("home\nwait 0.6");
    EXPECT_EQ(home.dot("org.example.x")->alpha(), 1);
}

namespace {

// A switch of the dots turned off while a dot shows.
class DotAfterSwitchOffTest : public BadgeDotTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(DotAfterSwitchOffTest, ABadgeOfZeroStillTakesTheDotAway) {
    boot(dots);
    ASSERT_TRUE(home.dot(mail));
    // The other settings stay as booted, so a single switch is off; 0.5 seconds is longer than the
    // 0.2 second fade.
    device.run("settings {\"" + std::string(GetParam()) + "\": false}\nbadge " + mail + " 0\nwait 0.5");
    EXPECT_FALSE(home.dot(mail)) << "no dot stays on an app without a badge";
}

INSTANTIATE_TEST_SUITE_P(Switch, DotAfterSwitchOffTest, ::testing::Values("enable", "b", "newb"), WordCase());
