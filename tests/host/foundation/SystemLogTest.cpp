/*
 * Checks what SystemLog keeps in memory and that nothing is echoed to stderr. The log is one
 * shared object, so lines from earlier code in the same process stay in it.
 */
#include "host/foundation/SystemLog.h"

#include "host/runtime/Hook.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(SystemLog, KeepsEveryLineInOrderAndLeavesStderrToTheSimulator) {
    auto& log = SystemLog::shared();
    testing::internal::CaptureStderr();
    log.log("<Trivela> Loaded!");
    log.logFormat("<Trivela> Orientation changed from %ld to %ld", 1L, 3L);
    log.log("<Trivela> Loaded!");
    log.logFormat("%s", "");
    auto echoed = testing::internal::GetCapturedStderr();

    const std::vector<std::string> expected = {
        "<Trivela> Loaded!", "<Trivela> Orientation changed from 1 to 3", "<Trivela> Loaded!", ""};
    // Compares the whole log, so it must be empty when this test starts. Repeated and empty lines
    // count as lines.
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(echoed, "");
}

namespace {

NSInteger noLegs(id, SEL) {
    return 0;
}

} // namespace

// The runtime lies below Foundation, which takes its lines as it loads.
TEST(SystemLog, TakesTheHookingPlatformsComplaints) {
    testing::internal::CaptureStderr();
    // Starts out non-null, so the check for nullptr below proves that the failed hook cleared it.
    NSInteger (*previous)(id, SEL) = &noLegs;
    MSHookMessageEx(objc_getClass("NoSuchClass"), "legs", &noLegs, &previous);
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(previous, nullptr);
    // Stops the test here if nothing was logged, as back() on an empty vector is undefined.
    ASSERT_FALSE(SystemLog::shared().lines().empty());
    EXPECT_EQ(SystemLog::shared().lines().back(), "MS:Error: message not found [nil legs]");
    EXPECT_EQ(echoed, "");
}

TEST(SystemLog, FormatsLinesLongerThanAnyFixedBuffer) {
    std::string longText(10000, 'x');
    testing::internal::CaptureStderr();
    SystemLog::shared().logFormat("<Trivela> %s %d", longText.c_str(), -7);
    testing::internal::GetCapturedStderr();

    // Comparing all 10 + 10000 + 3 characters would reveal a cut at any length.
    EXPECT_EQ(SystemLog::shared().lines().back(), "<Trivela> " + longText + " -7");
}
