/*
 * Runs the settings pane from end to end with text commands and judges it by two dumps, `pane` for
 * what is shown and `settings` for what is stored. A typical test seeds the file, opens the app,
 * walks down the pages by row label, acts, and compares the dumps. Parameterized suites repeat the
 * same steps over languages, pages, colours, switches and alert answers. A few tests reach past
 * the commands to live objects, to compare views before and after a change or to set what the
 * device has installed or can send.
 */
#include "host/foundation/PropertyList.h"
#include "host/foundation/SystemCommand.h"
#include "host/messageui/MFMessageComposeViewController.h"
#include "host/preferences/PSListController.h"
#include "host/preferences/PSSwitchTableCell.h"
#include "host/runtime/ClassTable.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/UITextField.h"
#include "host/uikit/UIWindow.h"
#include "sim/CommandRegistry.h"
#include "tests/support/SimulatedDevice.h"
#include "tweak/core/PasscodeDigest.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <memory>

// Each test is a Settings app process of its own: no SpringBoard runs in it.
namespace {

using json = nlohmann::json;

// Flattens the groups, so a comparison with a whole list checks order and number of rows but not
// which group a row is in. `pane` is const and cannot gain missing keys, so a page has to be open.
std::vector<std::string> labels(const json& pane) {
    std::vector<std::string> all;
    for (const json& group : pane["groups"])
        for (const json& row : group["rows"])
            all.push_back(row["label"]);
    return all;
}

// Gives a copy of the first row with that label. Without a match the result is a null json, and
// asking that for "value" gives null again, so a check for "on" or "off" fails instead of
// throwing.
json row(const json& pane, const std::string& label) {
    for (const json& group : pane["groups"])
        for (const json& entry : group["rows"])
            if (entry["label"] == label)
                return entry;
    return nullptr;
}

// Groups count from 0, so footer(pane, 1) belongs to the second group. A group without a footer
// gives null.
json footer(const json& pane, std::size_t group) {
    return pane["groups"][group]["footer"];
}

struct LanguageCase {
    std::string code;
    std::vector<std::string> rootRows;
};

// Keeps failure messages short: GoogleTest prints the code in place of the whole struct.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.code;
}

class RootPage : public testing::TestWithParam<LanguageCase> {};

TEST_P(RootPage, ListsTheHeaderMasterSwitchAndLinksInTheLanguage) {
    SimulatedDevice device;
    // `lang` comes first so that the page is built in that language from the start.
    device.run("lang " + GetParam().code + "\nsettings-app open");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["page"], "TrivelaSettingsController");
    EXPECT_EQ(pane["groups"][0]["header"], "HeaderCellForTrivela");
    EXPECT_EQ(labels(pane), GetParam().rootRows);
    EXPECT_EQ(pane["right"], "happy@2x.png");
}

// The language code doubles as the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, RootPage,
                         testing::Values(LanguageCase{"en", {"Enabled", "Configuration", "Credits"}},
                                         LanguageCase{"it", {"Attivo", "Configurazione", "Riconoscimenti"}}),
                         [](const auto& info) { return info.param.code; });

// The pane's own class is registered while SpringBoard's are not, so the pane has to work without
// them. A later `boot` is refused with status 2.
TEST(SettingsApp, RunsWithoutSpringBoardAndRefusesToBootIt) {
    SimulatedDevice device;
    device.run("settings-app open");
    EXPECT_EQ(objc_getClass("SpringBoard"), nullptr);
    EXPECT_EQ(objc_getClass("SBIconView"), nullptr);
    EXPECT_NE(objc_getClass("TrivelaSettingsController"), nullptr);
    EXPECT_EQ(device.status("boot"), 2);
}

// The other order: once SpringBoard runs, opening the app is refused and SpringBoard stays.
TEST(SettingsApp, NeverOpensBesideSpringBoard) {
    SimulatedDevice device;
    device.run("boot");
    EXPECT_EQ(device.status("settings-app open"), 2);
    EXPECT_NE(objc_getClass("SpringBoard"), nullptr);
}

TEST(SettingsApp, EveryDumpAnswersInItsProcess) {
    SimulatedDevice device;
    device.run("settings-app open");
    // The names come from the registry, so each registered dump has to cope with a process that
    // has no SpringBoard.
    for (const std::string& name : CommandRegistry::shared().dumpNames())
        EXPECT_EQ(device.status("dump " + name), 0) << name;
    EXPECT_EQ(device.dump("home"), nullptr);
}

TEST(SettingsApp, AnUnknownLabelNamesTheLabelsOnScreen) {
    SimulatedDevice device;
    device.run("settings-app open");
    std::ostringstream errors;
    // Catches the error text by swapping the stream's buffer. The old buffer goes back before
    // `errors` is destroyed, or std::cerr would be left writing to a dead one.
    auto* old = std::cerr.rdbuf(errors.rdbuf());
    EXPECT_EQ(device.status("settings-app tap Nowhere"), 2);
    std::cerr.rdbuf(old);
    EXPECT_NE(errors.str().find("\"Configuration\""), std::string::npos) << errors.str();
}

// The device is chosen before the app opens. `groups` must be an empty list, not null: the pane is
// open but has nothing in it.
TEST(SettingsApp, AnIPhoneShowsAnEmptyPane) {
    SimulatedDevice device;
    device.run("device iphone5s\nsettings-app open");
    EXPECT_TRUE(device.dump("pane")["groups"].empty());
}

// Null both before the first open and after the close, and a tap with no app open is refused with
// status 2.
TEST(SettingsApp, CloseTakesItAwayAndTheDumpAnswersNull) {
    SimulatedDevice device;
    EXPECT_EQ(device.dump("pane"), nullptr);
    device.run("settings-app open\nsettings-app close");
    EXPECT_EQ(device.dump("pane"), nullptr);
    EXPECT_EQ(device.status("settings-app tap Configuration"), 2);
}

// The screenshot is the Settings app with its status bar: black items over the grouped grey.
TEST(SettingsApp, TheShotDrawsThePaneUnderABlackStatusBar) {
    SimulatedDevice device;
    const std::string file = testing::TempDir() + "settings-shot.png";
    device.run("settings-app open\nshot " + file);
    // The deleter frees the surface on each way out of the test, also when the ASSERT below
    // returns early.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
    const unsigned char* pixels = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    auto pixel = [&](int x, int y) {
        // The stride may be more than four bytes times the width, so a row's start is found with
        // it and never from the width.
        return *reinterpret_cast<const std::uint32_t*>(pixels + y * stride + 4 * x);
    };
    // The mask drops the alpha byte, leaving red, green and blue. The point lies in the lower part
    // of the page, clear of the rows.
    EXPECT_EQ(pixel(10, 900) & 0xFFFFFF, 0xEFEFF4u) << "the grouped table's grey";
    bool darkInBar = false;
    // Looks through x 700 to 767 and y 2 to 17 and stops at the first hit. Dark means a blue byte
    // under 0x40, and alpha over 0x80 makes sure that something was drawn there.
    for (int x = 700; x < 768 && !darkInBar; ++x)
        for (int y = 2; y < 18 && !darkInBar; ++y)
            darkInBar = (pixel(x, y) & 0xFF) < 0x40 && (pixel(x, y) >> 24) > 0x80;
    EXPECT_TRUE(darkInBar) << "the battery is drawn black";
}

TEST(RootPage, TheShareButtonPresentsTheTweetSheet) {
    SimulatedDevice device;
    // The button has no text, so it is tapped by the start of its image's name.
    device.run("settings-app open\nsettings-app tap happy");
    json sheet = device.dump("pane")["presented"];
    EXPECT_EQ(sheet["sheet"], "TWTweetComposeViewController");
    EXPECT_EQ(sheet["texts"][0], "My badged apps are one tap away on my iPad, thanks to Trivela!");
    device.run("settings-app tap Cancel");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

TEST(RootPage, RotatingRecordsTheNewWidthAndKeepsOneShareButton) {
    SimulatedDevice device;
    device.run("settings-app open");
    // Points at the extension's own variable, so the same pointer shows the new width after the
    // rotation without a second lookup. The cast has to agree with the type the extension gives
    // it.
    auto* width = static_cast<CGFloat*>(device.simulator().extensionSymbol("width"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(*width, 768);
    device.run("settings-app rotate 3");
    EXPECT_EQ(*width, 1024);
    json pane = device.dump("pane");
    EXPECT_EQ(pane["right"], "happy@2x.png");
    EXPECT_EQ(pane["groups"][0]["header"], "HeaderCellForTrivela");
}

// A page's rows and footers, as the language file of each language has them.
struct PageCase {
    // Goes into the test's name, so letters and digits only.
    std::string name;
    std::string path; // the rows tapped from the root page, by language key
    std::vector<std::string> rowKeys;
    std::vector<std::string> footerKeys; // one per group
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

// A missing file or key gives a marked text instead of an empty one, so a failure names the key
// that was not found.
std::string text(const std::string& code, const std::string& key) {
    std::optional<PlistValue> file =
        propertyList::readFile(std::string(TRIVELA_SOURCE_DIR) + "/resources/languages/" + code + ".plist");
    const PlistValue* value = file ? file->find(key) : nullptr;
    return value && value->asString() ? *value->asString() : "(missing " + key + ")";
}

// The first entry has 16 rows and 16 footers, one row to a group. The texts are those of a device
// with no stored settings: the second footer is the one for the light switch being off, and the
// passcode page has no Touch ID row. Configuration and the Badge Dot page share the row key `newb`
// but not its footer.
const std::vector<PageCase> pageCases = {
    {"Configuration",
     "configuration",
     {"light", "back", "blur", "fast", "ca", "rech", "close", "paging", "b", "newb", "badge", "amount",
      "activator", "perapp", "icon", "passw"},
     {"desc_light", "desc_back_light", "desc_blur", "desc_fast", "desc_ca", "desc_rech", "desc_close",
      "desc_paging", "desc_b", "desc_newb1", "desc_badge", "desc_amount", "desc_act", "desc_perapp",
      "desc_icon", "desc_passw"}},
    {"Placement", "configuration rech", {"rech", "position"}, {"desc_rech", "desc_position"}},
    {"Passcode",
     "configuration passw",
     {"security", "clear", "ask", "where", "change_pass"},
     {"desc_sec", "desc_clear", "desc_ask", "desc_where", "change_pass"}},
    {"BadgeDot", "configuration newb", {"newb", "auto", "colors"}, {"desc_newb", "desc_auto", "desc_colors"}},
    {"StatusIcon",
     "configuration icon",
     {"hide", "hide_t", "glow", "tint"},
     {"desc_hide", "desc_hide_t", "desc_glow", "desc_tint"}},
};

// The parameter pairs a page with a language code: five pages in two languages make ten tests.
class TranslatedPage : public testing::TestWithParam<std::tuple<PageCase, std::string>> {};

TEST_P(TranslatedPage, ShowsItsRowsAndFootersInOrder) {
    const auto& [page, code] = GetParam();
    SimulatedDevice device;
    device.run("lang " + code + "\nsettings-app open");
    std::istringstream path(page.path);
    // Keys are split at spaces and each is tapped by its translated label: "configuration rech" in
    // English taps Configuration, then Fixed Position. Each tap must land before the next, since
    // the second label is on the page that the first one opens.
    for (std::string key; path >> key;)
        device.run("settings-app tap " + text(code, key));
    json pane = device.dump("pane");
    std::vector<std::string> rows, expectedRows, footers, expectedFooters;
    for (const std::string& key : page.rowKeys)
        expectedRows.push_back(text(code, key));
    for (const std::string& key : page.footerKeys)
        expectedFooters.push_back(text(code, key));
    // A null footer becomes an empty string, since get<std::string>() throws on null. A group that
    // lost its footer then shows up as a difference in the list.
    for (const json& group : pane["groups"])
        footers.push_back(group["footer"].is_null() ? "" : group["footer"].get<std::string>());
    EXPECT_EQ(labels(pane), expectedRows);
    EXPECT_EQ(footers, expectedFooters);
}

INSTANTIATE_TEST_SUITE_P(Pages, TranslatedPage,
                         testing::Combine(testing::ValuesIn(pageCases), testing::Values("en", "it")),
                         [](const auto& info) {
                             // Gives names such as Placement_it.
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param);
                         });

TEST(SettingsPane, TheMasterSwitchWritesItsKeyAndKeepsTheOthers) {
    SimulatedDevice device;
    device.run(R"(settings {"tint": "blue", "amount": "3"}
settings-app open
settings-app switch Enabled on)");
    // A list of pairs that start with a string makes a json object. The whole file is compared, so
    // the two seeded keys must be there unchanged, and `enable` is stored as a bool.
    EXPECT_EQ(device.dump("settings"), json({{"tint", "blue"}, {"amount", "3"}, {"enable", true}}));
    EXPECT_EQ(row(device.dump("pane"), "Enabled")["value"], "on");
}

// Only looking at the page must not create the file, so `settings` is still null at the end. A
// switch without a stored value reads off, while the segment row has no value at all.
TEST(ConfigurationPage, WithoutAFileEverythingIsOff) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["groups"].size(), 16u);
    EXPECT_EQ(row(pane, "Light Appearance")["value"], "off");
    EXPECT_EQ(row(pane, "Apps per Page")["value"], nullptr);
    EXPECT_EQ(footer(pane, 1), "Leaves the screen behind the panel as it is, instead of lightening it.");
    EXPECT_EQ(device.dump("settings"), nullptr);
}

// The second row's footer depends on the first row's switch: "lightening" while it is off,
// "darkening" once it is on. Group 1 is therefore left out of the loop, and the other 15 footers
// must be the same as before.
TEST(ConfigurationPage, TheLightSwitchSwapsTheBackFooterOnly) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration");
    json before = device.dump("pane");
    device.run("settings-app switch Light Appearance on");
    json after = device.dump("pane");
    EXPECT_EQ(footer(after, 1), "Leaves the screen behind the panel as it is, instead of darkening it.");
    for (std::size_t group = 0; group < 16; ++group) {
        if (group != 1) {
            EXPECT_EQ(after["groups"][group]["footer"], before["groups"][group]["footer"]);
        }
    }
    // Switching back has to bring the first text again, not keep the last one.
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
    // A copy, since the table's own list is what the switch may change; `after` below is a
    // reference to that list.
    const std::vector<PSGroupedTable::Entry> before = page->table()->entries();
    Ref<PSSwitchTableCell> light = cast<PSSwitchTableCell>(before[1].cell);
    ASSERT_TRUE(light);
    // Setting the control alone would not tell the cell, so controlChanged is called by hand, as a
    // touch would cause. Doing it without a command lets the checks run while the fade is still
    // attached to its layer.
    light->control()->setOn(YES);
    light->controlChanged(nullptr);
    const std::vector<PSGroupedTable::Entry>& after = page->table()->entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].cell, before[i].cell) << i;
        EXPECT_EQ(after[i].footer, before[i].footer) << i;
        // An entry is judged by its footer where it has one, else by its cell. Both sides are made
        // Ref<UIView> because the conditional needs one type.
        Ref<UIView> view = after[i].footer ? Ref<UIView>(after[i].footer) : Ref<UIView>(after[i].cell);
        const bool fading = view && view->layer()->animationForKey("reload");
        // Entry 1 holds the switch that was flipped, and entry 2 alone may carry the fade.
        EXPECT_EQ(fading, i == 2) << i;
    }
}

// The last word of the command is the segment and the words before it are the row's label. The
// value is stored as the string "5", not as a number.
TEST(ConfigurationPage, TheAmountSegmentStoresItsString) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app segment Apps per Page 5");
    EXPECT_EQ(device.dump("settings")["amount"], "5");
    EXPECT_EQ(row(device.dump("pane"), "Apps per Page")["value"], "5");
}

struct RespringCase {
    // The label of the alert's button; it also names the test.
    std::string answer;
    int resprings;
};

void PrintTo(const RespringCase& c, std::ostream* out) {
    *out << c.answer;
}

class RespringAlert : public testing::TestWithParam<RespringCase> {};

// The value is in the file before the alert is answered, and Cancel does not take it back: it only
// leaves out the restart. OK counts one request, Cancel none.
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

INSTANTIATE_TEST_SUITE_P(Answers, RespringAlert,
                         testing::Values(RespringCase{"OK", 1}, RespringCase{"Cancel", 0}),
                         [](const auto& info) { return info.param.answer; });

// The sheet belongs to another class than the pane's pages, and its Cancel button on the right has
// to close it.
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

// The row is labelled Middle but `middle` is what goes into the file. The check mark moves at
// once, with the chooser still open.
TEST(PlacementPage, ThePositionChooserStoresTheValue) {
    SimulatedDevice device;
    device.run(R"(settings-app open
settings-app tap Configuration
settings-app tap Fixed Position
settings-app tap Position
settings-app tap Middle)");
    EXPECT_EQ(device.dump("settings")["position"], "middle");
    EXPECT_EQ(row(device.dump("pane"), "Middle")["value"], "checked");
}

// Ends in a newline so that a test can add its next command directly. A test that needs stored
// settings puts its `settings` line in front, because the page looks at them as it opens.
std::string passcodePage() {
    return "settings-app open\nsettings-app tap Configuration\nsettings-app tap Security\n";
}

TEST(PasscodePage, SettingAFirstPasscodeTakesTwoEntriesAndStoresItsDigest) {
    SimulatedDevice device;
    // Nothing but `ask` is stored, so there is no current passcode to ask for and the sheet starts
    // at stage 1.
    device.run("settings {\"ask\": true}\n" + passcodePage() + "settings-app tap Change Passcode");
    json sheet = device.dump("pane")["presented"];
    EXPECT_EQ(sheet["passcode"][1]["visible"], true);
    EXPECT_EQ(sheet["passcode"][1]["prompt"], "Enter a new passcode");
    device.run("settings-app type 12a");
    EXPECT_EQ(device.dump("pane")["presented"]["passcode"][1]["boxes"], "\u2022\u2022\u2013\u2013");
    // Typing goes on from the two digits already there: 34 makes 1234. The next 1234 goes to the
    // repeat stage, and the match closes the sheet and stores the digest.
    device.run("settings-app type 34\nsettings-app type 1234");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    EXPECT_EQ(device.dump("settings"), json({{"ask", true}, {"password", passcodeDigest("1234")}}));
}

TEST(PasscodePage, ChangingTakesThreeEntriesAndAWrongOneClearsItsStage) {
    SimulatedDevice device;
    // Stage 0 asks for the current passcode. 9999 does not match the stored 1111, so the same
    // stage stays up with its four boxes emptied.
    device.run("settings {\"password\": \"" + passcodeDigest("1111") + "\"}\n" + passcodePage() +
               "settings-app tap Change Passcode\nsettings-app type 9999");
    json sheet = device.dump("pane")["presented"];
    EXPECT_EQ(sheet["passcode"][0]["visible"], true);
    EXPECT_EQ(sheet["passcode"][0]["boxes"], "\u2013\u2013\u2013\u2013");
    // 1111 opens the way, 2222 is the new passcode and 2223 a wrong repeat. Only the repeat is
    // asked for again, so one more 2222 finishes the change.
    device.run("settings-app type 1111\nsettings-app type 2222\nsettings-app type 2223");
    EXPECT_EQ(device.dump("pane")["presented"]["passcode"][2]["visible"], true);
    device.run("settings-app type 2222");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    EXPECT_EQ(device.dump("settings")["password"], passcodeDigest("2222"));
}

TEST(PasscodePage, TheGateGuardsALockedPageAndCancelGoesBack) {
    SimulatedDevice device;
    // Both keys matter: `pass` turns the lock on, and `password` is what an entry is checked
    // against.
    device.run("settings {\"pass\": true, \"password\": \"" + passcodeDigest("4321") + "\"}\n" +
               passcodePage());
    EXPECT_EQ(device.dump("pane")["presented"]["title"], "Enter Passcode");
    device.run("settings-app tap Cancel");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["page"], "configurationController");
    // After Cancel the page has been left, so it is opened again. The right passcode takes the
    // gate away and leaves the page on top.
    device.run("settings-app tap Security\nsettings-app type 4321");
    pane = device.dump("pane");
    EXPECT_EQ(pane["presented"], nullptr);
    EXPECT_EQ(pane["page"], "passwordController");
    // The passed gate holds while the page stays in the stack: going one page deeper and back does
    // not ask again.
    device.run("settings-app tap Require Passcode\nsettings-app back");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

TEST(PasscodePage, TheLockSwitchAsksForThePasscodeAndCancelKeepsTheFile) {
    SimulatedDevice device;
    const std::string digest = passcodeDigest("5555");
    // With a passcode stored, flipping the switch brings up a sheet before anything is written.
    device.run("settings {\"password\": \"" + digest + "\"}\n" + passcodePage() +
               "settings-app switch Panel Lock on");
    EXPECT_EQ(device.dump("pane")["presented"]["title"], "Enter Passcode");
    device.run("settings-app tap Cancel");
    EXPECT_EQ(row(device.dump("pane"), "Panel Lock")["value"], "off");
    // Compares the whole file, so even a stored `pass` of false would fail here.
    EXPECT_EQ(device.dump("settings"), json({{"password", digest}}));
    device.run("settings-app switch Panel Lock on\nsettings-app type 5555");
    EXPECT_EQ(device.dump("settings")["pass"], true);
    EXPECT_EQ(row(device.dump("pane"), "Panel Lock")["value"], "on");
}

class TouchIDRow : public testing::TestWithParam<bool> {};

// The row comes and goes with the stored string, and the count shows that it is not there twice.
// Change Passcode stays last either way.
TEST_P(TouchIDRow, IsThereOnlyWithTouchID) {
    SimulatedDevice device;
    device.run(std::string("settings {\"hasTouchID\": \"") + (GetParam() ? "1" : "0") + "\"}\n" +
               passcodePage());
    std::vector<std::string> rows = labels(device.dump("pane"));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Touch ID"), GetParam() ? 1 : 0);
    EXPECT_EQ(rows.back(), "Change Passcode");
}

INSTANTIATE_TEST_SUITE_P(PasscodePage, TouchIDRow, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithTouchID" : "WithoutTouchID"; });

TEST(PasscodePage, DeletingADigitTurnsItsBoxBackToADash) {
    SimulatedDevice device;
    device.run(passcodePage() + "settings-app tap Change Passcode\nsettings-app type 123");
    // The open sheet's field is the first responder, which is how a test gets at it without
    // knowing the view tree.
    Ref<UITextField> field = cast<UITextField>(UIResponder::currentFirstResponder());
    ASSERT_TRUE(field);
    field->deleteBackward();
    EXPECT_EQ(device.dump("pane")["presented"]["passcode"][1]["boxes"], "\u2022\u2022\u2013\u2013");
}

// Unlike the case with a stored passcode, there is nothing to ask for, so the switch writes at
// once.
TEST(PasscodePage, WithoutAPasscodeTheLockSwitchStoresAtOnce) {
    SimulatedDevice device;
    device.run(passcodePage() + "settings-app switch Panel Lock on");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    EXPECT_EQ(device.dump("settings")["pass"], true);
}

struct ColourCase {
    std::string name;
    std::string key;    // the key the style's colour page stores
    std::string stored; // under that key before the page opens
    // `left` or `right`; empty applies the colour the page starts on.
    std::string swipe;
    // What must be stored after Apply.
    std::string applied;
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name;
}

class ColourPage : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourPage, StartsOnTheStoredColourWrapsAndAppliesTheRightKey) {
    const ColourCase& c = GetParam();
    // The two colour pages share one test: `colors` is reached by way of Badge Dot, and `tint` by
    // way of Status Bar Icon.
    const bool dot = c.key == "colors";
    SimulatedDevice device;
    device.run("settings {\"" + c.key + "\": \"" + c.stored +
               "\"}\nsettings-app open\nsettings-app tap Configuration\n" +
               (dot ? "settings-app tap Badge Dot\nsettings-app tap Dot Color"
                    : "settings-app tap Status Bar Icon\nsettings-app tap Glow Color"));
    if (!c.swipe.empty())
        device.run("settings-app swipe " + c.swipe);
    device.run("settings-app tap Apply");
    json settings = device.dump("settings");
    EXPECT_EQ(settings[c.key], c.applied);
    // Only this page's key was seeded, so the other one must not turn up in the file.
    EXPECT_FALSE(settings.contains(dot ? "tint" : "colors")) << "the other style's key stays as it was";
    EXPECT_EQ(device.dump("pane")["alert"]["buttons"], json({"OK"}));
}

// A left swipe goes on to the next colour, a right swipe to the one before: blue leads to magenta,
// yellow to green. Red is first and white last, so right from red gives white and left from white
// gives red. A value the page has no card for, such as teal, starts on red, and so does `clear`.
INSTANTIATE_TEST_SUITE_P(Cards, ColourPage,
                         testing::Values(ColourCase{"StoredBlue", "colors", "blue", "", "blue"},
                                         ColourCase{"ClearIsRed", "colors", "clear", "", "red"},
                                         ColourCase{"UnknownIsRed", "colors", "teal", "", "red"},
                                         ColourCase{"LeftFromBlue", "colors", "blue", "left", "magenta"},
                                         ColourCase{"RightFromRedWraps", "colors", "red", "right", "white"},
                                         ColourCase{"LeftFromWhiteWraps", "colors", "white", "left", "red"},
                                         ColourCase{"GlowLeftFromYellow", "tint", "yellow", "left", "green"}),
                         [](const auto& info) { return info.param.name; });

struct StyleSwitchCase {
    std::string name;
    // The label of the link on the Configuration page.
    std::string page;
    // The label of the switch to turn on; Badge Dot is both a page and a switch on it.
    std::string row;
    bool asksToRestart;
};

void PrintTo(const StyleSwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class StyleSwitch : public testing::TestWithParam<StyleSwitchCase> {};

TEST_P(StyleSwitch, AsksToRestartOnlyOnTheBadgeDotPage) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app tap " + GetParam().page +
               "\nsettings-app switch " + GetParam().row + " on");
    // An alert that is not null means the restart question, so the two sides must be opposite.
    EXPECT_EQ(device.dump("pane")["alert"].is_null(), !GetParam().asksToRestart);
    // Flipping a switch must not change the number of rows: three on the Badge Dot page and four
    // on the other.
    EXPECT_EQ(labels(device.dump("pane")).size(), GetParam().page == "Badge Dot" ? 3u : 4u);
}

INSTANTIATE_TEST_SUITE_P(Pages, StyleSwitch,
                         testing::Values(StyleSwitchCase{"Dot", "Badge Dot", "Badge Dot", true},
                                         StyleSwitchCase{"MatchIconColor", "Badge Dot", "Match Icon Color",
                                                         true},
                                         StyleSwitchCase{"HideIcon", "Status Bar Icon", "Hide Icon", false},
                                         StyleSwitchCase{"Glow", "Status Bar Icon", "Glow", false}),
                         [](const auto& info) { return info.param.name; });

// Settings for a single app lie in a dictionary under the app's identifier, next to the general
// keys. Turning on the switch adds `hide_perapp` to Mail's dictionary, keeps its `badge_perapp`,
// and leaves the other app's dictionary as it was.
TEST(AppPages, TheListHidesPlaceholdersAndTheAppPageWritesItsOwnDictionary) {
    SimulatedDevice device;
    device.run(
        R"(settings {"com.apple.mobilemail": {"badge_perapp": true}, "com.apple.MobileSMS": {"hide_perapp": true}}
settings-app open
settings-app tap Configuration
settings-app tap Single Apps)");
    std::vector<std::string> apps = labels(device.dump("pane"));
    EXPECT_EQ(std::count(apps.begin(), apps.end(), "com.apple.WebViewService"), 0);
    // The next command taps this row, so the test stops here if it is not there exactly once.
    ASSERT_EQ(std::count(apps.begin(), apps.end(), "com.apple.mobilemail"), 1)
        << testing::PrintToString(apps);
    device.run("settings-app tap com.apple.mobilemail\nsettings-app switch Hide From Panel on");
    json settings = device.dump("settings");
    EXPECT_EQ(settings["com.apple.mobilemail"], json({{"badge_perapp", true}, {"hide_perapp", true}}));
    EXPECT_EQ(settings["com.apple.MobileSMS"], json({{"hide_perapp", true}}));
}

// Mail replaces the detail sheet with the composer, and after Send neither is left, so Development
// is tapped again for the second half. With no client installed, Follow asks for three URL schemes
// in turn and then opens the web page.
TEST(CreditsPage, MailAndFollowReachTheComposerAndTheClientsInOrder) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Credits\nsettings-app tap Development");
    EXPECT_EQ(device.dump("pane")["presented"]["sheet"], "LockedUIViewController");
    device.run("settings-app tap Mail");
    json composer = device.dump("pane")["presented"];
    EXPECT_EQ(composer["sheet"], "MFMailComposeViewController");
    EXPECT_EQ(composer["texts"][0], "To: code@example.com\nSubject: Trivela\n");
    device.run("settings-app tap Send");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    device.run("settings-app tap Development\nsettings-app tap Follow");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["presented"], nullptr);
    EXPECT_EQ(pane["probedURLs"],
              json({"tweetbot:///user_profile/TrivelaCode", "tweetings:///user?screen_name=TrivelaCode",
                    "twitter://user?screen_name=TrivelaCode"}));
    EXPECT_EQ(pane["openedURLs"], json({"https://twitter.com/intent/follow?screen_name=TrivelaCode"}));
}

TEST(CreditsPage, FollowOpensTheFirstClientInstalledAndClosesTheDetail) {
    SimulatedDevice device;
    device.run("settings-app open");
    // The second and third schemes asked for are there. The search must stop at the second, so the
    // third is never probed and the web page is not opened.
    UIApplication::sharedApplication()->setInstalledURLSchemes({"tweetings", "twitter"});
    device.run("settings-app tap Credits\nsettings-app tap Design\nsettings-app tap Follow");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["probedURLs"], json({"tweetbot:///user_profile/TrivelaDesign",
                                        "tweetings:///user?screen_name=TrivelaDesign"}));
    EXPECT_EQ(pane["openedURLs"], json({"tweetings:///user?screen_name=TrivelaDesign"}));
    EXPECT_EQ(pane["presented"], nullptr);
}

// The same tile is tapped twice on one open sheet. Without the scheme no URL is opened and the
// sheet stays; once it is installed, the package's page is opened and the sheet goes away.
TEST(CreditsPage, APackageTileOpensThePackageManagerOnlyWhenItIsInstalled) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Credits\nsettings-app tap Development\nsettings-app tap "
               "Trivela");
    json pane = device.dump("pane");
    // An empty list, not null: the pane is open but has opened no URL.
    EXPECT_EQ(pane["openedURLs"], json::array());
    EXPECT_EQ(pane["presented"]["sheet"], "LockedUIViewController")
        << "without a package manager nothing happens";
    UIApplication::sharedApplication()->setInstalledURLSchemes({"cydia"});
    device.run("settings-app tap Trivela");
    pane = device.dump("pane");
    EXPECT_EQ(pane["openedURLs"], json({"cydia://package/app.trivela"}));
    EXPECT_EQ(pane["presented"], nullptr);
}

TEST(CreditsPage, TheMessageComposerIsAddressedToThePerson) {
    SimulatedDevice device;
    device.run(
        "settings-app open\nsettings-app tap Credits\nsettings-app tap Design\nsettings-app tap Message");
    json composer = device.dump("pane")["presented"];
    EXPECT_EQ(composer["sheet"], "MFMessageComposeViewController");
    // The recipient and the ready-made text are both part of the composer's first text, split by a
    // newline.
    EXPECT_EQ(composer["texts"][0], "To: design@example.com\nI'm using Trivela");
    device.run("settings-app tap Cancel");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

TEST(CreditsPage, NoMessageComposerWhereNoMessageCanBeSent) {
    SimulatedDevice device;
    // Set before the tap, since it decides whether the composer comes up. Message then does
    // nothing and the detail sheet stays.
    MFMessageComposeViewController::setCanSendText(NO);
    device.run(
        "settings-app open\nsettings-app tap Credits\nsettings-app tap Design\nsettings-app tap Message");
    EXPECT_EQ(device.dump("pane")["presented"]["sheet"], "LockedUIViewController");
}

TEST(CreditsPage, TheOriginalIdeaOnlyOffersFollow) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Credits\nsettings-app tap Original idea");
    // This detail has no Mail label, so the tap is refused with status 2 and the sheet is still
    // there to be closed.
    EXPECT_EQ(device.status("settings-app tap Mail"), 2);
    device.run("settings-app tap Close");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

// host::system takes the one exact command and answers nonzero to others: a second space, another
// program or null. Only the accepted call reaches the handler, so the count stays at 1.
TEST(SystemCommand, OnlyKillallSpringBoardRunsAndItCallsTheRespringHandler) {
    int resprings = 0;
    host::setRespringHandler([&] { ++resprings; });
    EXPECT_EQ(host::system("killall SpringBoard"), 0);
    EXPECT_NE(host::system("killall  SpringBoard"), 0);
    EXPECT_NE(host::system("rm -rf /"), 0);
    EXPECT_NE(host::system(nullptr), 0);
    EXPECT_EQ(resprings, 1);
    // Taking the handler away ends its reference to the local counter, and shows that even the
    // right command fails when nobody handles it.
    host::setRespringHandler(nullptr);
    EXPECT_NE(host::system("killall SpringBoard"), 0);
}

} // namespace
