#include "tests/support/SupervisedDevice.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using nlohmann::json;

const std::string springBoardEnded =
    "launchd: com.apple.SpringBoard ended (Killed: 9); SpringBoard starts again";
const std::string settingsEnded =
    "launchd: com.apple.Preferences ended (Killed: 9); the home screen is in front";

bool reaped(pid_t pid) {
    return !std::filesystem::exists("/proc/" + std::to_string(pid));
}

// Ended and ready to be reaped. A zombie leader in /proc is not enough: a process with threads is
// reaped only once every thread has gone, and under load that comes later.
bool ended(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// A device process crashes: our own child, as the supervisor runs in this test. Waits for the kernel to
// end it, so that the next line meets a process that has gone.
void crash(pid_t pid) {
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    for (int tries = 0; tries < 500 && !ended(pid); ++tries)
        usleep(10000);
    ASSERT_TRUE(ended(pid));
}

json appNamed(SupervisedDevice& device, const std::string& bundle) {
    const json apps = device.dump("apps");
    for (const json& app : apps["apps"]) {
        if (app["bundleIdentifier"] == bundle)
            return app;
    }
    return nullptr;
}

bool panelShown(SupervisedDevice& device) {
    return device.dump("extension").at("isShow").get<bool>();
}

} // namespace

TEST(EndedProcess, SpringBoardThatDiesStartsAgainAsARespringWithItsBadgesAndClock) {
    SupervisedDevice device;
    device.run("boot\nsettings {\"enable\": true}\nbadge com.apple.Maps 5\nwait 1.5");
    Supervisor& supervisor = device.supervisor();
    const pid_t dead = supervisor.springBoardPid();
    crash(dead);

    // The screen is drawn by the new SpringBoard before any line asks for it.
    Surface frame = supervisor.frame(1);
    EXPECT_GT(cairo_image_surface_get_width(frame.get()), 0);
    EXPECT_TRUE(reaped(dead));
    EXPECT_NE(supervisor.springBoardPid(), dead);

    const double before = supervisor.now();
    device.run("wait 1\ntap-item\nwait 1");
    EXPECT_DOUBLE_EQ(supervisor.now() - before, 2);
    EXPECT_TRUE(panelShown(device));
    EXPECT_EQ(appNamed(device, "com.apple.Maps")["badge"], "5");
    const json log = device.dump("log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), springBoardEnded);
    EXPECT_NE(log.dump().find("<Trivela> Loaded!"), std::string::npos) << log.dump();
    EXPECT_EQ(supervisor.processEnds(), std::vector<std::string>{springBoardEnded});
}

TEST(EndedProcess, ASettingsAppThatDiesClosesToTheHomeScreenAndOpensAgain) {
    SupervisedDevice device;
    device.run("boot\nsettings-app open\nwait 1");
    Supervisor& supervisor = device.supervisor();
    ASSERT_TRUE(supervisor.settingsInFront());
    const pid_t dead = supervisor.settingsPid();
    const pid_t springBoard = supervisor.springBoardPid();
    crash(dead);

    device.run("wait 0.5");
    EXPECT_TRUE(reaped(dead));
    EXPECT_EQ(supervisor.settingsPid(), -1);
    EXPECT_EQ(supervisor.springBoardPid(), springBoard);
    EXPECT_FALSE(supervisor.settingsInFront());
    EXPECT_EQ(device.dump("apps")["front"], nullptr);
    EXPECT_EQ(appNamed(device, Supervisor::settingsBundle)["running"], false);
    const json log = device.dump("log");
    EXPECT_EQ(log.back(), settingsEnded) << log.dump();

    device.run("settings-app open\nwait 1");
    EXPECT_TRUE(supervisor.settingsInFront());
    EXPECT_NE(supervisor.settingsPid(), dead);
}

// The end can come while a request is on its way, to one process or to both at once: the line may be cut
// short with the reason, and the device runs on.
TEST(EndedProcess, ADeathDuringALineLeavesTheNextLineWorking) {
    for (const bool settingsToo : {false, true}) {
        SCOPED_TRACE(settingsToo ? "Settings in front" : "SpringBoard alone");
        SupervisedDevice device;
        device.run(settingsToo ? "boot\nsettings-app open\nwait 1" : "boot\nwait 1");
        Supervisor& supervisor = device.supervisor();
        const pid_t dead = supervisor.springBoardPid();
        ASSERT_EQ(kill(dead, SIGKILL), 0);
        const std::string error = device.error("wait 2");
        if (!error.empty()) {
            EXPECT_NE(error.find(springBoardEnded), std::string::npos) << error;
        }
        device.run("badge com.apple.Maps 3\nwait 1");
        EXPECT_EQ(appNamed(device, "com.apple.Maps")["badge"], "3");
        EXPECT_NE(supervisor.springBoardPid(), dead);
        EXPECT_TRUE(reaped(dead));
    }
}
