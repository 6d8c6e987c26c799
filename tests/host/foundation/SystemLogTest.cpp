#include "host/foundation/SystemLog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(SystemLog, KeepsEveryLineInOrderAndEchoesItToStderr) {
    auto& log = SystemLog::shared();
    testing::internal::CaptureStderr();
    log.log("<Trivela> Loaded!");
    log.logFormat("<Trivela> Orientation changed from %ld to %ld", 1L, 3L);
    log.log("<Trivela> Loaded!");
    log.logFormat("%s", "");
    auto echoed = testing::internal::GetCapturedStderr();

    const std::vector<std::string> expected = {
        "<Trivela> Loaded!", "<Trivela> Orientation changed from 1 to 3", "<Trivela> Loaded!", ""};
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(echoed, "<Trivela> Loaded!\n<Trivela> Orientation changed from 1 to 3\n<Trivela> Loaded!\n\n");
}

TEST(SystemLog, FormatsLinesLongerThanAnyFixedBuffer) {
    std::string longText(10000, 'x');
    testing::internal::CaptureStderr();
    SystemLog::shared().logFormat("<Trivela> %s %d", longText.c_str(), -7);
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(SystemLog::shared().lines().back(), "<Trivela> " + longText + " -7");
}
