#include "tests/support/SourceTree.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Numbers of the extension that the simulator and the tests once kept copies of. They come from
// tweak/ExtensionInterface.h; a copy goes stale without a word when the extension changes the number.
struct CopiedNumber {
    const char* name;
    const char* pattern;
};

// The patterns are split so that this file does not match them itself.
const CopiedNumber copiedNumbers[] = {
    {"overlay window level", R"((^|[^.\w])1?5)"
                             R"(32\b)"},
    {"lock page tag", R"(([Tt]ag|[Pp]age)[\w()]*\s*(==|=|\()\s*4)"
                      R"([4-6]\b)"},
    {"passcode dot tags", R"([Tt]ag[\w()]*\s*(>=|<=)\s*[1-)"
                          R"(4]\b)"},
};

bool matches(const CopiedNumber& number, const std::string& line) {
    return std::regex_search(line, std::regex(number.pattern));
}

// Every line of the sim/ and tests/ sources that matches, as "file:line: text".
std::vector<std::string> copiesOf(const CopiedNumber& number) {
    const std::regex pattern(number.pattern);
    std::vector<std::string> found;
    for (const char* folder : {"sim", "tests"}) {
        for (const auto& entry : fs::recursive_directory_iterator(sourceTree() / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            std::istringstream lines(fileText(path));
            int lineNumber = 0;
            for (std::string line; std::getline(lines, line);) {
                ++lineNumber;
                if (std::regex_search(line, pattern))
                    found.push_back(path.lexically_relative(sourceTree()).string() + ":" +
                                    std::to_string(lineNumber) + ": " + line);
            }
        }
    }
    return found;
}

class CopiedConstantsTest : public testing::TestWithParam<CopiedNumber> {};

TEST_P(CopiedConstantsTest, NoSourceOfTheSimulatorOrTheTestsCopiesTheNumber) {
    std::vector<std::string> copies = copiesOf(GetParam());
    EXPECT_TRUE(copies.empty()) << "include tweak/ExtensionInterface.h instead:\n"
                                << testing::PrintToString(copies);
}

INSTANTIATE_TEST_SUITE_P(CopiedConstants, CopiedConstantsTest, testing::ValuesIn(copiedNumbers), NamedCase());

// The copies this tree had, each found by its pattern; numbers of other meaning are left alone.
TEST(CopiedConstants, ThePatternsFindTheOldCopiesAndNothingElse) {
    const std::string level = "5"
                              "32";
    EXPECT_TRUE(matches(copiedNumbers[0], "window->setWindowLevel(UIWindowLevelStatusBar + " + level + ");"));
    EXPECT_TRUE(matches(copiedNumbers[0], "EXPECT_EQ(json[\"windowLevel\"], 1" + level + ");"));
    EXPECT_TRUE(matches(copiedNumbers[1], "static constexpr NSInteger keypadPage = 4"
                                          "6;"));
    EXPECT_TRUE(matches(copiedNumbers[1], "return page && page->tag() == 4"
                                          "6;"));
    EXPECT_TRUE(matches(copiedNumbers[2], "view.tag() >"
                                          "= 1 && view.tag() <"
                                          "= 4;"));
    EXPECT_FALSE(matches(copiedNumbers[0], "cairo_line_to(cr, s * 0.46, s * 0." + level + ");"));
    EXPECT_FALSE(matches(copiedNumbers[1], "{46, \"UIWindow\", \"_shouldCreateContextAsSecure\"},"));
}

} // namespace
