#include "tests/support/TestNames.h"

#include <set>

// CTest lists each case by its gtest name: an unnamed parameterised case would show as an index, and CTest
// would put the parameter's raw bytes into its name, different at each build.
TEST(TestNames, EveryParameterisedCaseIsNamedByANameGenerator) {
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    std::set<std::string> seen;
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            std::string name = std::string(suite.name()) + "." + test.name();
            EXPECT_TRUE(seen.insert(name).second) << name << " twice";
            if (!test.value_param())
                continue;
            std::string last = name.substr(name.rfind('/') + 1);
            EXPECT_FALSE(last.find_first_not_of("0123456789") == std::string::npos)
                << name << ": give INSTANTIATE_TEST_SUITE_P a name generator (tests/support/TestNames.h)";
        }
    }
}

TEST(TestNames, WordsBecomeOneIdentifier) {
    EXPECT_EQ(testName("ipad-air2"), "ipad_air2");
    EXPECT_EQ(testName("  top, landscape!"), "top_landscape");
    EXPECT_EQ(testName("2026-12-18T09:15:30"), "2026_12_18T09_15_30");
    EXPECT_EQ(testName(""), "empty");
}
