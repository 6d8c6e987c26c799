/*
 * Checks the pane's first page: its rows in two languages, the share button, rotation and the
 * master switch. A test sets the language or the stored file before it opens the app, then
 * compares the `pane` and `settings` dumps with what it expects. The rotation test also reads the
 * width that the extension keeps.
 */
#include "host/coregraphics/CGGeometry.h"
#include "tests/settings/PaneTestSupport.h"

#include <gtest/gtest.h>

// The pane's root page. Each test is a
// Settings app process of its own.
namespace {

using namespace paneTest;

struct LanguageCase {
    std::string code;
    std::vector<std::string> rootRows;
};

// GoogleTest calls this to print the case in failure messages.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.code;
}

class RootPage : public testing::TestWithParam<LanguageCase> {};

TEST_P(RootPage, ListsTheHeaderMasterSwitchAndLinksInTheLanguage) {
    SimulatedDevice device;
    // The language is set before the app opens, so the first page already comes up in it.
    device.run("lang " + GetParam().code + "\nsettings-app open");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["page"], "TrivelaSettingsController");
    EXPECT_EQ(pane["groups"][0]["header"], "HeaderCellForTrivela");
    EXPECT_EQ(labels(pane), GetParam().rootRows);
    EXPECT_EQ(pane["right"], "happy@2x.png");
}

INSTANTIATE_TEST_SUITE_P(Languages, RootPage,
                         testing::Values(LanguageCase{"en", {"Enabled", "Configuration", "Credits"}},
                                         LanguageCase{"it", {"Attivo", "Configurazione", "Riconoscimenti"}}),
                         [](const auto& info) { return info.param.code; });

TEST(RootPage, TheShareButtonPresentsTheTweetSheet) {
    SimulatedDevice device;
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
    // Reads the value anew at each call, since rotating changes it from 768 to 1024.
    auto width = [&] { return device.extension().at("width").get<CGFloat>(); };
    EXPECT_EQ(width(), 768);
    device.run("settings-app rotate 3");
    EXPECT_EQ(width(), 1024);
    json pane = device.dump("pane");
    EXPECT_EQ(pane["right"], "happy@2x.png");
    EXPECT_EQ(pane["groups"][0]["header"], "HeaderCellForTrivela");
}

TEST(SettingsPane, TheMasterSwitchWritesItsKeyAndKeepsTheOthers) {
    SimulatedDevice device;
    device.run(R"(settings {"tint": "blue", "amount": "3"}
settings-app open
settings-app switch Enabled on)");
    // Comparing the whole file shows that `enable` alone was added and that `amount` is still a
    // string.
    EXPECT_EQ(device.dump("settings"), json({{"tint", "blue"}, {"amount", "3"}, {"enable", true}}));
    EXPECT_EQ(row(device.dump("pane"), "Enabled")["value"], "on");
}

} // namespace
