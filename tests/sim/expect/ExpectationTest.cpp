/*
 * Tests the expectations of a script from their text to the exit status of a run.
 * Expectation::parse reads the words after the dump's name, and check compares them with a JSON
 * document, answering an empty text when they hold and the reason when they do not. Two kinds of
 * trouble are kept apart throughout: an expectation that is not met ends a run with status 1, a
 * line that cannot be run with status 2. The last test goes the other way, from a path in a
 * document to a line that expects its present value.
 */
#include "sim/expect/Expectation.h"

#include "sim/expect/ExpectationLine.h"
#include "tests/support/SupervisedDevice.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <sstream>

using nlohmann::ordered_json;

namespace {

// The shapes of the real dumps: a view tree with tags, arrays of objects, settings with a missing key.
const ordered_json document = ordered_json::parse(R"({
    "items": [{"identifier": "app.trivela.statusitem", "visible": false}],
    "apps": [{"bundle": "com.apple.mobilemail", "badge": "3"}, {"bundle": "com.apple.Maps", "badge": null}],
    "tag": 0, "alpha": 1.0, "text": "Messages", "frame": [76.8, 30.0, 614.4, 112.0],
    "subviews": [{"tag": 21, "alpha": 0.0, "subviews": []},
                 {"tag": 2, "alpha": 0.5, "subviews": [{"tag": 3, "alpha": 0.25, "subviews": []}]},
                 {"tag": 3, "alpha": 1, "subviews": []}]
})");

// One row of the table below: `holds` says whether the parsed line should be met by `document`.
struct Case {
    std::string name;
    std::string line; // after the dump's name
    bool holds;
};

class ExpectationCases : public testing::TestWithParam<Case> {};

// Splits at white space alone and knows no quotes: "3" keeps its quotation marks, and `text ==
// Messages and more` arrives as five words that the parser has to join again.
CommandArguments words(const std::string& line) {
    std::istringstream stream(line);
    CommandArguments out;
    for (std::string word; stream >> word;)
        out.push_back(word);
    return out;
}

} // namespace

TEST_P(ExpectationCases, HoldsOrNot) {
    const Expectation expectation = Expectation::parse(words(GetParam().line));
    EXPECT_EQ(expectation.check(document).empty(), GetParam().holds) << expectation.text();
}

// Worked from `document`: tag 3 occurs inside view 2 with alpha 0.25 and directly below the root
// with alpha 1, and the nearer one is meant. `~=` takes 76.8 for 76.805, 0.005 away, but not for
// 77 when the tolerance is 0.1; on the array the largest gap is 0.4, between 614.4 and 614, within
// 0.5. A missing key reads as null, so `password != null` fails, while `exists` asks whether the
// key is there at all.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExpectationCases,
    testing::Values(Case{"array index", "items.0.visible == false", true},
                    Case{"index from the end", "apps.-1.bundle == com.apple.Maps", true},
                    Case{"nearest view by tag, not the deeper one", "3.alpha == 1", true},
                    Case{"integer equals float", "alpha == 1", true},
                    Case{"selector with dots", "apps[bundle=com.apple.mobilemail].badge == \"3\"", true},
                    Case{"missing reads as null", "apps[bundle=com.apple.Maps].badge == null", true},
                    Case{"missing key is not there", "password != null", false},
                    Case{"missing key exists false", "password exists false", true},
                    Case{"present exists", "items.0 exists", true}, Case{"count", "subviews.# == 3", true},
                    Case{"count of a string", "text.# == 8", true}, Case{"less", "2.alpha < 0.6", true},
                    Case{"greater fails", "2.alpha > 0.6", false},
                    Case{"order on a string fails", "text >= 1", false},
                    Case{"near within default", "frame.0 ~= 76.805", true},
                    Case{"near outside tolerance", "frame.0 ~= 77 0.1", false},
                    Case{"near on arrays", "frame ~= [77, 30, 614, 112] 0.5", true},
                    Case{"contains in a string", "text contains ssag", true},
                    Case{"contains in an array", "frame contains 30", true},
                    Case{"contains a key", "items.0 contains visible", true},
                    Case{"bare text with spaces", "text == Messages and more", false},
                    Case{"whole document", ". contains apps", true},
                    Case{"path through a scalar", "text.length exists", false}),
    NamedCase());

TEST(Expectation, ALineThatCannotBeReadIsAScenarioErrorNotAFailure) {
    // Each line is broken in its own way, among them a missing operator, an unknown one, an order
    // or a nearness to something that is no number, an empty step in the path and a bracket left
    // open.
    for (const std::string line : {"alpha", "alpha === 1", "alpha < high", "a..b == 1", "alpha ~= x",
                                   "alpha exists maybe", "apps[bundle == 1", "apps[x]y == 1"}) {
        // ExpectationFailed is caught first, so that it is reported even where it would also match
        // ScenarioError, the outcome that the last handler accepts in silence.
        try {
            Expectation::parse(words(line));
            ADD_FAILURE() << line << " was read";
        } catch (const ExpectationFailed&) {
            ADD_FAILURE() << line << " counted as a failed expectation";
        } catch (const ScenarioError&) {
        }
    }
}

// Through the supervisor as `trivela-sim run` drives it: the failed line is named with what was expected and
// found, and its status is 1; a line that cannot run stays 2.
TEST(Expectation, AFailedExpectationStopsTheRunWithStatusOneNamingTheLine) {
    SupervisedDevice device;
    std::istringstream script("boot\nsettings {\"enable\": true}\nwait 1.5\n"
                              "expect statusbar items.0.visible == true\n"
                              "expect settings enable == false\nexpect settings never == 1\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(device.supervisor().run(script, "check.trivela"), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("check.trivela:5: expected settings enable == false, found true"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find(":6:"), std::string::npos) << "the run stops at the failure";

    SupervisedDevice other;
    std::istringstream bad("boot\nexpect setings enable == true\n");
    // GoogleTest captures stderr once at a time: the capture of the first run has to be fetched
    // before this one starts.
    testing::internal::CaptureStderr();
    EXPECT_EQ(other.supervisor().run(bad, "bad.trivela"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("did you mean \"settings\""), std::string::npos);
}

// "Expect this" writes a line that holds for the document it was made from and for no other value there:
// a string stays a string ("3", not 3), and a path that leads nowhere expects nothing there.
TEST(Expectation, ALineMadeFromADocumentHoldsForItAndNotForAChangedOne) {
    // The changes touch the values of the first four paths below and leave `3.alpha` and
    // `password` alone, which is what the flag beside each path says. The line for `frame` must
    // therefore be strict enough to tell 76.8 from 76.9.
    ordered_json changed = document;
    changed["apps"][0]["badge"] = 3;
    changed["apps"][1]["badge"] = "1";
    changed["frame"][0] = 76.9;
    changed["items"][0]["visible"] = true;
    const std::pair<const char*, bool> paths[] = {{"apps[bundle=com.apple.mobilemail].badge", true},
                                                  {"apps.-1.badge", true},
                                                  {"frame", true},
                                                  {"items.0", true},
                                                  {"3.alpha", false},
                                                  {"password", false}};
    for (const auto& [path, changes] : paths) {
        const std::string line = expectationLineFor("settings", path, document);
        CommandArguments arguments = words(line);
        // Guards the `begin() + 2` below, which skips "expect" and the dump's name because parse
        // takes only what follows them.
        ASSERT_GE(arguments.size(), 4u) << line;
        const Expectation expectation =
            Expectation::parse(CommandArguments(arguments.begin() + 2, arguments.end()));
        EXPECT_EQ(expectation.check(document), "") << line;
        EXPECT_EQ(expectation.check(changed).empty(), !changes) << line;
    }
    EXPECT_EQ(expectationLineFor("settings", "password", document), "expect settings password exists false");
    // A path with a space would fall into two words when the line is read back, so no line is made
    // from it.
    EXPECT_THROW(expectationLineFor("settings", "apps.0 badge", document), ScenarioError);
}
