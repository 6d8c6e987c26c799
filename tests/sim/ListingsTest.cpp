/*
 * Checks that the printed listings of commands, dumps, settings keys and devices agree with the
 * tables behind them. The tests run a listing function into string streams and search the text for
 * each table row, so a new row is covered without a change here. Two tests also read the source
 * tree: one compares the README's generated section, the other scans the sources for settings keys
 * read by name.
 */
#include "sim/Listings.h"

#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"
#include "tests/support/SourceTree.h"
#include "tweak/core/SettingsKeys.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The listing's signature picks the helper: this one takes listings that only write, the next one
// those that also take names and return a status.
std::string printed(void (*list)(std::ostream&)) {
    std::ostringstream out;
    list(out);
    return out.str();
}

std::string printed(int (*list)(std::ostream&, std::ostream&, const std::vector<std::string>&),
                    const std::vector<std::string>& names = {}) {
    std::ostringstream out, errors;
    EXPECT_EQ(list(out, errors, names), 0) << errors.str();
    return out.str();
}

} // namespace

TEST(Listings, CommandsListEveryCommandAndDumpWithItsHelp) {
    const std::string listing = printed(listings::commands);
    for (const CommandSpec& command : CommandRegistry::shared().commands()) {
        EXPECT_FALSE(command.help.empty()) << command.name << " needs a line of help";
        std::string synopsis = command.usage.empty() ? command.name : command.name + " " + command.usage;
        // The newline and two spaces tie the match to the start of an entry, and the space at the
        // end keeps a synopsis from matching the beginning of a longer word.
        auto at = listing.find("\n  " + synopsis + " ");
        // Has to stop the test: with npos, at + 1 would wrap to 0 and the checks below would look
        // at the first line.
        ASSERT_NE(at, std::string::npos) << synopsis;
        // `at` is the newline before the entry. With it at 10 and the next newline at 50, the line
        // is the 39 characters from 11 to 49.
        std::string line = listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(std::string("  ") + phaseName(command.phase) + " "), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("  " + command.help)) << line;
    }
    for (const DumpSpec& dump : CommandRegistry::shared().dumps()) {
        EXPECT_FALSE(dump.help.empty()) << "dump " << dump.name << " needs a line of help";
        EXPECT_NE(listing.find("  " + dump.name + " "), std::string::npos) << dump.name;
    }
}

TEST(Listings, ANamedCommandDumpOrDeviceIsListedAlone) {
    std::string drag = printed(listings::commands, {"drag"});
    EXPECT_NE(drag.find("drag X1 Y1 X2 Y2"), std::string::npos) << drag;
    EXPECT_EQ(drag.find("tap-item"), std::string::npos) << drag;
    std::string overlay = printed(listings::commands, {"dump", "overlay"});
    EXPECT_NE(overlay.find("overlay"), std::string::npos) << overlay;
    EXPECT_EQ(overlay.find("statusbar"), std::string::npos) << overlay;
    // Needs at least two profiles in the table: with one, front and back would be the same and the
    // last check would fail.
    const DeviceProfile& first = DeviceProfile::builtIn().front();
    std::string device = printed(listings::devices, {first.name});
    EXPECT_NE(device.find(first.name), std::string::npos) << device;
    EXPECT_EQ(device.find(DeviceProfile::builtIn().back().name), std::string::npos) << device;

    // A misspelt command and a misspelt dump. The listing is called directly here because the
    // helper expects status 0.
    for (std::vector<std::string> names : {std::vector<std::string>{"dragg"}, {"dump", "overlai"}}) {
        std::ostringstream out, errors;
        EXPECT_EQ(listings::commands(out, errors, names), 2);
        EXPECT_NE(errors.str().find("did you mean"), std::string::npos) << errors.str();
    }
}

TEST(Listings, SettingsListEveryKeyOfTheTable) {
    const std::string listing = printed(listings::settings);
    for (const SettingsKey& key : settingsKeys) {
        EXPECT_NE(listing.find("  " + std::string(key.name) + " "), std::string::npos) << key.name;
        EXPECT_NE(listing.find(std::string(key.meaning)), std::string::npos) << key.name;
        // An empty field would slip through the searches above, so the table itself is checked.
        EXPECT_FALSE(key.page.empty() || key.type.empty() || key.absent.empty()) << key.name;
    }
}

TEST(Listings, DevicesListEveryProfile) {
    const std::string listing = printed(listings::devices);
    for (const DeviceProfile& profile : DeviceProfile::builtIn())
        EXPECT_NE(listing.find("  " + profile.name + " "), std::string::npos) << profile.name;
}

// The README's list of commands is the generated one; after adding a command, `./trivela docs` regenerates
// it.
TEST(Listings, TheReadmeCarriesTheGeneratedCommandTable) {
    const std::string readme = fileText(sourceTree() / "README.md");
    const std::string begin = "<!-- trivela-sim commands --markdown -->\n", end = "<!-- end of commands -->";
    auto from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The marker includes its newline, so the slice starts at the first generated line and ends
    // right before the end marker. The comparison is exact, down to spaces.
    from += begin.size();
    EXPECT_EQ(readme.substr(from, to - from), printed(listings::commandsMarkdown))
        << "run ./trivela docs to regenerate it";
}

// Every key that the extension reads by name is in the key table, so that the listing and the simulator's
// warning know it.
TEST(Listings, EveryKeyTheExtensionReadsIsInTheTable) {
    // Group 1 is the key. The backslash before the last quote keeps the raw string from ending at
    // the group's closing parenthesis; the regex reads it as a plain quote.
    const std::regex read(R"((?:settingsStore::\w+|\bcolor)\(\s*"([^"]+)\")");
    const std::regex perApp(R"(perAppBool\([^,]+,\s*"([^"]+)\")");
    std::set<std::string> found;
    for (const char* folder : {"tweak", "settings"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceTree() / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            // Needs a name of its own: the regex iterators and their matches point into this
            // string.
            const std::string text = fileText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), read), last; it != last; ++it) {
                found.insert((*it)[1]);
                EXPECT_TRUE(settingsKeyNamed((*it)[1].str())) << (*it)[1] << " in " << entry.path();
            }
            for (std::sregex_iterator it(text.begin(), text.end(), perApp), last; it != last; ++it) {
                found.insert((*it)[1]);
                EXPECT_NE(std::ranges::find(perAppKeys, (*it)[1].str()), perAppKeys.end()) << (*it)[1];
            }
        }
    }
    // If the patterns matched nothing, the loops would pass without checking a key. These three
    // known reads guard against that.
    EXPECT_TRUE(found.contains("enable") && found.contains("tint") && found.contains("hide_perapp"))
        << "the patterns no longer find the reads";
}
