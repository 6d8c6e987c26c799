/*
 * Checks that text from outside reaches the device's dumps as valid UTF-8 which XML can carry too.
 * A table of byte strings pins the replacement rule on validText itself. The tests after it send
 * the stray Latin-1 byte E9 through a scenario banner, a language file and a settings file, and
 * look for U+FFFD in what the simulated device dumps. Each of those tests builds its own device,
 * so no state passes between them.
 */
#include "host/foundation/ValidText.h"
#include "tests/support/SimulatedDevice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

constexpr const char* replacement = "\xEF\xBF\xBD";

struct TextCase {
    const char* name;
    // A std::string rather than a C string, because the Nul case holds a zero byte and gives its
    // length, 3, explicitly.
    std::string bytes;
    std::string valid;
};

class ValidTextRule : public ::testing::TestWithParam<TextCase> {};

// The one rule for text from outside: invalid sequences and characters XML cannot carry become U+FFFD.
TEST_P(ValidTextRule, ReplacesWhatCannotBeCarried) {
    EXPECT_EQ(validText(GetParam().bytes), GetParam().valid);
    EXPECT_TRUE(isValidText(validText(GetParam().bytes)));
}

// Malformed bytes are replaced one by one: the cut-off E2 82 gives two marks and the surrogate ED
// A0 80 three. EF BF BF is well formed but decodes to U+FFFF, which XML excludes, so its three
// bytes give one mark. Tab, newline and carriage return stay, since XML allows them.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ValidTextRule,
    ::testing::Values(TextCase{"Plain", "caf\xC3\xA9 \t\n\r", "caf\xC3\xA9 \t\n\r"},
                      TextCase{"StrayLatin1", "caf\xE9", std::string("caf") + replacement},
                      TextCase{"Truncated", "ab\xE2\x82", std::string("ab") + replacement + replacement},
                      TextCase{"Overlong", "\xC0\xAF", std::string(replacement) + replacement},
                      TextCase{"Surrogate", "\xED\xA0\x80",
                               std::string(replacement) + replacement + replacement},
                      TextCase{"Nul", std::string("a\0b", 3), std::string("a") + replacement + "b"},
                      TextCase{"Control", "a\x01", std::string("a") + replacement},
                      TextCase{"NonCharacter", "\xEF\xBF\xBF", replacement}),
    [](const auto& info) { return std::string(info.param.name); });

// The stray byte stands once in a value and once in a key, so that both are put through the
// replacement.
std::string settingsWithStrayByte() {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>enable</key><true/>"
           "<key>tint</key><string>caf\xE9</string><key>caf\xE9</key><true/></dict></plist>";
}

void writeHostFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A stray byte once made `dump springboard` and `dump overlay` throw inside the JSON writer, and the error
// named the dump's line instead of the line the text came from.
TEST(InvalidText, ABannerWithAStrayByteIsShownWithAReplacement) {
    SimulatedDevice device;
    device.run("boot\nbanner caf\xE9 ol\xE9");
    EXPECT_EQ(device.dump("springboard")["banner"], std::string("caf") + replacement + " ol" + replacement);
}

TEST(InvalidText, ALanguageTextWithAStrayByteIsShownWithAReplacement) {
    SimulatedDevice device;
    device.simulator().setFixture({{"device", "ipad-air2"}, {"apps", {{{"bundle", "org.example.app"}}}}});
    device.run(R"(settings {"enable": true}
boot)");
    fs::path english = device.simulator().root() / "Library/Application Support/Trivela/Languages/en.plist";
    writeHostFile(english, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>no_badge</key>"
                           "<string>Nessun badge \xE9</string></dict></plist>");
    device.run("tap-item\nwait 1");
    // nlohmann's dump() throws on invalid UTF-8 by default, so getting a string at all is part of
    // the check. Searching the whole text keeps the test independent of where the overlay holds
    // it.
    std::string overlay = device.dump("overlay").dump();
    EXPECT_NE(overlay.find(std::string("Nessun badge ") + replacement), std::string::npos) << overlay;
}

// What the reader gives, the writer takes: a change through the settings pane's path keeps every key.
TEST(InvalidText, ASettingsFileWithAStrayByteReadsAndWritesBack) {
    SimulatedDevice device;
    writeHostFile(device.simulator().root() / "var/mobile/Library/Preferences/stray.plist",
                  settingsWithStrayByte());
    // The second command adds a key to what the first one read, so the replaced texts have to
    // survive a write as well as a read.
    device.run("settings-file " +
               (device.simulator().root() / "var/mobile/Library/Preferences/stray.plist").string() +
               "\nsettings {\"glow\": true}");
    json expected = {{"enable", true},
                     {"tint", std::string("caf") + replacement},
                     {std::string("caf") + replacement, true},
                     {"glow", true}};
    EXPECT_EQ(device.dump("settings"), expected);
}

} // namespace
