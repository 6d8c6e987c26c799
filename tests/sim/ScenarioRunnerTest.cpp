#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

TEST(ScenarioRunner, BadLinesStopTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"# fine\n\nfrobnicate", "test:3: unknown command \"frobnicate\""},
        {"wait soon", "test:1: SECONDS must be a number"},
        {"wait", "test:1: usage: wait SECONDS"},
        {"device toaster", "test:1: unknown device \"toaster\""},
        {"settings [1, 2]", "test:1: settings takes a JSON object"},
        {"settings {\"a\": ", "test:1: settings takes a JSON object"},
        {"dump nothing", "test:1: unknown dump \"nothing\""},
        {"clock yesterday", "test:1: the clock takes YYYY-MM-DDTHH:MM:SS"},
        {"settings-file /nonexistent/file", "test:1: cannot read /nonexistent/file"},
    };
    for (const Case& c : cases) {
        SimulatedDevice device;
        testing::internal::CaptureStderr();
        EXPECT_EQ(device.status(c.script), 2) << c.script;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.script;
    }
}

TEST(ScenarioRunner, SettingsMergeKeepsEveryTypeApart) {
    SimulatedDevice device;
    EXPECT_TRUE(device.dump("settings").is_null()) << "no file yet";
    device.run(R"(settings {"enable": true, "amount": "3", "n": 2, "r": 1.5, "app": {"hide_perapp": true}}
settings {"enable": false, "list": [1, "a"]}
unset n)");
    nlohmann::json expected = nlohmann::json::parse(
        R"({"enable": false, "amount": "3", "r": 1.5, "app": {"hide_perapp": true}, "list": [1, "a"]})");
    EXPECT_EQ(device.dump("settings"), expected);
}
