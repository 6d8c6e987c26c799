/*
 * Walks the pane from its root to each listed page and compares what it shows with the language's
 * own texts. Both the labels tapped and the texts expected come from the same keys and language
 * code, so no wording is fixed here and a reworded translation needs no change.
 */
#include "tests/settings/PaneTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

// Every page's rows and footers in both languages of the pane. Each test is a
// Settings app process of its own.
namespace {

using namespace paneTest;

// A page's rows and footers, as the language file of each language has them.
struct PageCase {
    std::string name;
    // Separated by spaces: "configuration rech" means two taps, one per key.
    std::string path; // the rows tapped from the root page, by language key
    std::vector<std::string> rowKeys;
    std::vector<std::string> footerKeys; // one per group
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

// Order counts, as both lists are compared position by position. Footer keys are spelled out
// because they don't always follow the row's key: "activator" goes with "desc_act", and
// "change_pass" serves as both.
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

class TranslatedPage : public testing::TestWithParam<std::tuple<PageCase, std::string>> {};

TEST_P(TranslatedPage, ShowsItsRowsAndFootersInOrder) {
    const auto& [page, code] = GetParam();
    SimulatedDevice device;
    device.run("lang " + code + "\nsettings-app open");
    std::istringstream path(page.path);
    // Each key is translated just before its tap, since rows are found by the label shown in the
    // current language.
    for (std::string key; path >> key;)
        device.run("settings-app tap " + text(code, key));
    json pane = device.dump("pane");
    std::vector<std::string> rows, expectedRows, footers, expectedFooters;
    for (const std::string& key : page.rowKeys)
        expectedRows.push_back(text(code, key));
    for (const std::string& key : page.footerKeys)
        expectedFooters.push_back(text(code, key));
    // A group without a footer adds an empty string, which keeps later footers at their group's
    // position.
    for (const json& group : pane["groups"])
        footers.push_back(group["footer"].is_null() ? "" : group["footer"].get<std::string>());
    EXPECT_EQ(labels(pane), expectedRows);
    EXPECT_EQ(footers, expectedFooters);
}

INSTANTIATE_TEST_SUITE_P(Pages, TranslatedPage,
                         testing::Combine(testing::ValuesIn(pageCases), testing::Values("en", "it")),
                         [](const auto& info) {
                             // Gives names such as Placement_it; GoogleTest accepts only letters,
                             // digits and underscores here, and names must be unique.
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param);
                         });

} // namespace
