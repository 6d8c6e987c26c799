#include "sim/ScenarioRunner.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

// How a script's lines are read, whatever the stream: a file, or standard input.
namespace {

struct Reading {
    int status = 0;
    std::vector<std::string> lines;
    std::string errors;
};

Reading readAll(std::istream& script) {
    Reading reading;
    std::ostringstream out;
    testing::internal::CaptureStderr();
    reading.status =
        runScript(script, "script", out, [&](const std::string& line) { reading.lines.push_back(line); });
    reading.errors = testing::internal::GetCapturedStderr();
    return reading;
}

} // namespace

// A script saved with a byte-order mark once failed at its first line: unknown command "\ufeffboot".
TEST(ScriptReading, LinesComeWholeWithoutAByteOrderMark) {
    std::istringstream script("\xEF\xBB\xBF"
                              "boot\n\n" +
                              std::string(100000, 'x') + "\nlast");
    Reading reading = readAll(script);
    EXPECT_EQ(reading.status, 0);
    EXPECT_EQ(reading.lines, (std::vector<std::string>{"boot", "", std::string(100000, 'x'), "last"}));
}

// `run - < /dev/zero` once grew to the memory limit and then answered success without running anything.
TEST(ScriptReading, AnEndlessStreamStopsAtTheCapWithAnError) {
    std::ifstream zeros("/dev/zero", std::ios::binary);
    ASSERT_TRUE(zeros);
    Reading reading = readAll(zeros);
    EXPECT_EQ(reading.status, 2);
    EXPECT_TRUE(reading.lines.empty());
    EXPECT_NE(reading.errors.find("script:1: the script is longer than 64 MB"), std::string::npos)
        << reading.errors;
}

TEST(ScriptReading, AReadErrorIsAnError) {
    std::istringstream script("boot\n");
    script.setstate(std::ios::badbit);
    EXPECT_EQ(readAll(script).status, 2);
}
