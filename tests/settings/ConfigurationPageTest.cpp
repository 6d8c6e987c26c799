/*
 * Drives the settings pane with text commands to a simulated device and reads the outcome back as
 * JSON: the "pane" dump tells what is on screen and the "settings" dump what has been stored.
 * Commands build on one another, since a tap acts on the page that the earlier ones opened, so
 * each test begins by opening the app and walking to its page. One test also works on the live
 * view objects, because it has to look while an animation is still attached.
 */
#include "host/preferences/PSListController.h"
#include "host/preferences/PSSwitchTableCell.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIWindow.h"
#include "tests/settings/PaneTestSupport.h"

#include <gtest/gtest.h>

// The configuration page and the placement page. Each test is a
// Settings app process of its own.
namespace {

using namespace paneTest;

TEST(ConfigurationPage, WithoutAFileEverythingIsOff) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["groups"].size(), 16u);
    EXPECT_EQ(row(pane, "Light Appearance")["value"], "off");
    // A segment without a stored value has no selection at all, which the dump gives as null,
    // unlike a switch, which reads "off".
    EXPECT_EQ(row(pane, "Apps per Page")["value"], nullptr);
    EXPECT_EQ(footer(pane, 1), "Leaves the screen behind the panel as it is, instead of lightening it.");
    // Null here means that nothing is stored: merely showing the page must not write the defaults.
    EXPECT_EQ(device.dump("settings"), nullptr);
}

TEST(ConfigurationPage, TheLightSwitchSwapsTheBackFooterOnly) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration");
    json before = device.dump("pane");
    device.run("settings-app switch Light Appearance on");
    json after = device.dump("pane");
    EXPECT_EQ(footer(after, 1), "Leaves the screen behind the panel as it is, instead of darkening it.");
    // Compares the footers of all the groups but the one that is meant to change, so a swap that
    // reached a neighbour would show.
    for (std::size_t group = 0; group < 16; ++group) {
        if (group != 1) {
            EXPECT_EQ(after["groups"][group]["footer"], before["groups"][group]["footer"]);
        }
    }
    device.run("settings-app switch Light Appearance off");
    EXPECT_EQ(footer(device.dump("pane"), 1), footer(before, 1));
}

// Caught as the switch flips, before the fade ends: only row 2's group fades in again, and every view of
// the page is still the one it was.
TEST(ConfigurationPage, TheFooterSwapFadesThatFooterAndRedrawsNothingElse) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration");
    Ref<UINavigationController> navigation =
        cast<UINavigationController>(UIWindow::keyWindow()->rootViewController());
    Ref<PSListController> page = cast<PSListController>(navigation->topViewController());
    ASSERT_TRUE(page && page->table());
    // Copied by value, so it keeps the state from before the flip, while the list read afterwards
    // is a reference to the table's current one.
    const std::vector<PSGroupedTable::Entry> before = page->table()->entries();
    Ref<PSSwitchTableCell> light = cast<PSSwitchTableCell>(before[1].cell);
    ASSERT_TRUE(light);
    // The flip is made directly, first the control's state and then the cell's change handler,
    // with no device command in between that could let the fade run out.
    light->control()->setOn(YES);
    light->controlChanged(nullptr);
    const std::vector<PSGroupedTable::Entry>& after = page->table()->entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].cell, before[i].cell) << i;
        EXPECT_EQ(after[i].footer, before[i].footer) << i;
        // An entry is judged by its footer if it has one and otherwise by its cell; an entry with
        // neither counts as not fading.
        Ref<UIView> view = after[i].footer ? Ref<UIView>(after[i].footer) : Ref<UIView>(after[i].cell);
        const bool fading = view && view->layer()->animationForKey("reload");
        EXPECT_EQ(fading, i == 2) << i;
    }
}

TEST(ConfigurationPage, TheAmountSegmentStoresItsString) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app segment Apps per Page 5");
    // The segment's title is stored as text, so the expected value is the string "5" and not the
    // number.
    EXPECT_EQ(device.dump("settings")["amount"], "5");
    EXPECT_EQ(row(device.dump("pane"), "Apps per Page")["value"], "5");
}

struct RespringCase {
    std::string answer;
    int resprings;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter as its answer
// instead of as raw bytes.
void PrintTo(const RespringCase& c, std::ostream* out) {
    *out << c.answer;
}

class RespringAlert : public testing::TestWithParam<RespringCase> {};

// The setting is read before the alert is answered and again afterwards, so the answer may decide
// only about the respring: Cancel leads to 0 requests, yet the switch stays stored as true.
TEST_P(RespringAlert, StoresFirstThenAsks) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app switch Hide Badges on");
    EXPECT_EQ(device.dump("settings")["b"], true);
    EXPECT_EQ(device.dump("pane")["alert"]["buttons"], json({"Cancel", "OK"}));
    device.run("settings-app alert " + GetParam().answer);
    json pane = device.dump("pane");
    EXPECT_EQ(pane["alert"], nullptr);
    EXPECT_EQ(pane["respringRequests"], GetParam().resprings);
    EXPECT_EQ(device.dump("settings")["b"], true);
}

// The answer also becomes the end of the test's name, as in StoresFirstThenAsks/OK, so answers
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, RespringAlert,
                         testing::Values(RespringCase{"OK", 1}, RespringCase{"Cancel", 0}),
                         [](const auto& info) { return info.param.answer; });

TEST(ConfigurationPage, TheActivatorSheetOpensAndCancels) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app tap Activator");
    json sheet = device.dump("pane")["presented"];
    EXPECT_EQ(sheet["sheet"], "LAListenerSettingsViewController");
    EXPECT_EQ(sheet["title"], "Activator");
    EXPECT_EQ(sheet["right"], "Cancel");
    device.run("settings-app tap Cancel");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

TEST(PlacementPage, ThePositionChooserStoresTheValue) {
    SimulatedDevice device;
    device.run(R"(settings-app open
settings-app tap Configuration
settings-app tap Fixed Position
settings-app tap Position)");
    for (const char* item : {"Top", "Middle", "Bottom"})
        EXPECT_EQ(row(device.dump("pane"), item)["value"], nullptr) << "no check mark without a stored value";
    device.run("settings-app tap Middle");
    // The stored value is the lower-case "middle", while the row is found by its visible label
    // "Middle".
    EXPECT_EQ(device.dump("settings")["position"], "middle");
    EXPECT_EQ(row(device.dump("pane"), "Middle")["value"], "checked");
}

} // namespace
