/*
 * Runs short scenario scripts on a simulated device and checks how lines are applied and reported.
 * A script that fails has to give status 2 and an error naming `test:` and the line number. The
 * other tests cover a failing write at boot, warnings about unknown settings keys, the merging of
 * settings and a settings file replaced from outside. Runs on one device build on each other: a
 * later script finds the state that the earlier one left.
 */
#include "tests/support/SimulatedDevice.h"
#include "tweak/core/Identifiers.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

TEST(ScenarioRunner, BadLinesStopTheRunNamingTheLine) {
    struct Case {
        const char* script;
        // Only a part of the error text, so a case can stop before the end of a long list of known
        // names.
        const char* message;
    };
    // Comments and blank lines count, so the third line of the first script is reported as 3.
    // Points start at 0, so on a screen 768 wide x = 768 is already outside.
    const Case cases[] = {
        {"# fine\n\nfrobnicate", "test:3: unknown command \"frobnicate\" known: device lang clock boot"},
        {"tapp 10 10", "test:1: unknown command \"tapp\"; did you mean \"tap\"? known: device"},
        {"wait soon", "test:1: SECONDS must be a number"},
        {"wait", "test:1: usage: wait SECONDS"},
        {"device toaster", "test:1: unknown device \"toaster\" known: ipad-air2 ipad-mini3"},
        {"device ipad-air3", "test:1: unknown device \"ipad-air3\"; did you mean \"ipad-air2\"? known:"},
        {"settings [1, 2]", "test:1: settings takes a JSON object"},
        {"settings {\"a\": ", "test:1: settings takes a JSON object"},
        {"dump nothing", "test:1: unknown dump \"nothing\" known: log "},
        {"dump overlays", "test:1: unknown dump \"overlays\"; did you mean \"overlay\"?"},
        {"boot\ntap 768 10", "test:2: the point 768 10 is outside the screen of 768 by 1024 points"},
        {"boot\ntap -1 10", "test:2: the point -1 10 is outside the screen"},
        {"device iphone5s\nboot\npress 100 600 1",
         "test:3: the point 100 600 is outside the screen of 320 by 568"},
        {"boot\ndrag 10 10 10 1100 1", "test:2: the point 10 1100 is outside the screen"},
        {"clock yesterday", "test:1: the clock takes YYYY-MM-DDTHH:MM:SS"},
        // The device once showed a clamped date for these.
        {"clock 9999-12-31T23:59:59", "test:1: the clock takes YYYY-MM-DDTHH:MM:SS in the years 0001 to "
                                      "4000, not \"9999-12-31T23:59:59\""},
        {"boot\nclock 4001-01-01T00:00:00Z", "test:2: the clock takes YYYY-MM-DDTHH:MM:SS in the years"},
        {"clock 0000-12-31T23:59:59", "test:1: the clock takes YYYY-MM-DDTHH:MM:SS in the years"},
        {"settings-file /nonexistent/file", "test:1: cannot read /nonexistent/file"},
    };
    for (const Case& c : cases) {
        // A new device for each case, so that a boot or a chosen model does not carry over into
        // the next script.
        SimulatedDevice device;
        testing::internal::CaptureStderr();
        EXPECT_EQ(device.status(c.script), 2) << c.script;
        // Reading the captured text also ends the capture, which has to happen before the next
        // pass starts another.
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.script;
    }
}

// A full device root once read "it is a folder, or it leads outside the device root". A file size limit
// stands in for the full disk here: the same write fails, with the system's own reason.
TEST(ScenarioRunner, AWriteThatFailsAtBootSaysWhy) {
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, whose text is "File too large".
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered: without privileges a process cannot raise its hard limit
    // again, and the restore below would fail.
    rlimit small = original;
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SimulatedDevice device;
    testing::internal::CaptureStderr();
    int status = device.status("boot");
    std::string message = testing::internal::GetCapturedStderr();
    // Restored before the checks, because the limit holds for the whole process and would also hit
    // files written by later tests.
    setrlimit(RLIMIT_FSIZE, &original);
    EXPECT_EQ(status, 2);
    EXPECT_NE(message.find("test:1: cannot write the device file /"), std::string::npos) << message;
    EXPECT_NE(message.find(": the bytes cannot be written: File too large"), std::string::npos) << message;
}

// Damaged and foreign keys are legitimate test input: they are written, and the likely slip is named.
TEST(ScenarioRunner, SettingsKeysNoPartReadsAreWrittenWithAWarning) {
    SimulatedDevice device;
    testing::internal::CaptureStderr();
    // The first line has a known key and must stay silent. The second mixes two unknown keys, a
    // misspelt per-app key and a correct one.
    EXPECT_EQ(device.status(R"(settings {"enable": true}
settings {"enabel": true, "other": 7, "org.example.app": {"hide_perap": true, "badge_perapp": true}})"),
              0);
    std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.find("test:1"), std::string::npos) << warnings;
    EXPECT_NE(
        warnings.find("test:2: warning: no part of the system reads the settings key \"enabel\"; did you "
                      "mean \"enable\"?"),
        std::string::npos)
        << warnings;
    // `other` is not close to a known key, so the warning lists the known ones instead of
    // suggesting one.
    EXPECT_NE(warnings.find("the settings key \"other\" known: enable hide"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("the per-app key \"hide_perap\" of \"org.example.app\"; did you mean "
                            "\"hide_perapp\"?"),
              std::string::npos)
        << warnings;
    // The quote and `of` after the name match only the form of a per-app warning; the bare name
    // could also stand in a list of known keys.
    EXPECT_EQ(warnings.find("badge_perapp\" of"), std::string::npos) << warnings;
    EXPECT_EQ(device.dump("settings")["enabel"], true);
    EXPECT_EQ(device.dump("settings")["other"], 7);
}

TEST(ScenarioRunner, SettingsMergeKeepsEveryTypeApart) {
    SimulatedDevice device;
    EXPECT_TRUE(device.dump("settings").is_null()) << "no file yet";
    // The second line overwrites `enable`, adds `list` and leaves the rest; `unset` then removes
    // `n`. The amount has to stay the string "3" and not become a number.
    device.run(R"(settings {"enable": true, "amount": "3", "n": 2, "r": 1.5, "app": {"hide_perapp": true}}
settings {"enable": false, "list": [1, "a"]}
unset n)");
    nlohmann::json expected = nlohmann::json::parse(
        R"({"enable": false, "amount": "3", "r": 1.5, "app": {"hide_perapp": true}, "list": [1, "a"]})");
    EXPECT_EQ(device.dump("settings"), expected);
}

// A scenario line is one event of the device's run loop, and a change by another process applies at the
// next event: the settings pane's process turning the extension off between two lines stops the tap.
TEST(ScenarioRunner, AChangeByAnotherProcessBetweenTwoLinesAppliesAtTheSecond) {
    SimulatedDevice device;
    device.run("settings {\"enable\": true}\nboot\nwait 1\ntap-item\nwait 1");
    // Proves that the tap works while the extension is on; otherwise the false at the end could
    // have another cause.
    ASSERT_TRUE(device.extension()["isShow"].get<bool>());
    device.run("tap 384 900\nwait 1");
    const std::filesystem::path settings =
        device.simulator().root() / "var/mobile/Library/Preferences" / (SettingsDomain + ".plist");
    const std::filesystem::path written = settings.string() + ".new";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the rename.
    std::ofstream(written) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                              "<key>enable</key><false/></dict></plist>\n";
    // A rename within one folder replaces the file in one step, so a reader finds either the old
    // settings or the new ones, not half a file.
    std::filesystem::rename(written, settings);
    // No command announces the change: the device has to notice the new file by itself when this
    // line runs.
    device.run("tap-item\nwait 1");
    EXPECT_FALSE(device.extension()["isShow"].get<bool>());
}
