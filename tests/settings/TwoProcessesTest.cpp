#include "tests/settings/PaneTestSupport.h"
#include "tests/tweak/lock/LockProbe.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// SpringBoard and the Settings app as the two processes of one device, sharing its root folder and
// nothing else: what the pane writes reaches SpringBoard through the settings file alone.
namespace {

using namespace paneTest;

bool statusItemVisible(SimulatedDevice& springBoard) {
    const json statusBar = springBoard.dump("statusbar");
    for (const json& item : statusBar["items"])
        if (item["identifier"] == "app.trivela.statusitem")
            return item["visible"];
    return false;
}

// The device's root folder, shared by its two processes.
class TwoProcesses : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "trivela-device-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root = pattern;
        ASSERT_EQ(pipe(go), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Forks the Settings process before anything runs here, so that it shares nothing with SpringBoard;
    // it runs the script once told to.
    void forkSettings(const std::string& script) {
        settings = fork();
        ASSERT_GE(settings, 0);
        if (settings != 0)
            return;
        char byte = 0;
        const bool told = read(go[0], &byte, 1) == 1;
        SimulatedDevice pane(root);
        _exit(told ? pane.status(script) : 3);
    }
    // Lets the Settings process run its script to the end.
    void runSettings() {
        ASSERT_EQ(write(go[1], "x", 1), 1);
        int status = -1;
        ASSERT_EQ(waitpid(settings, &status, 0), settings);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    std::filesystem::path root;
    int go[2] = {-1, -1};
    pid_t settings = -1;
};

TEST_F(TwoProcesses, ASwitchFlippedInThePaneReachesSpringBoardsNextPoll) {
    forkSettings("settings-app open\nsettings-app switch Enabled on");
    SimulatedDevice springBoard(root);
    springBoard.run("boot\nwait 1");
    EXPECT_FALSE(statusItemVisible(springBoard));
    runSettings();
    EXPECT_EQ(springBoard.dump("settings")["enable"], true);
    EXPECT_FALSE(statusItemVisible(springBoard)) << "nothing reaches SpringBoard before its poll";
    springBoard.run("wait 1");
    EXPECT_TRUE(statusItemVisible(springBoard));
}

// The passcode set in the pane is the one the panel's keypad takes, and no other.
TEST_F(TwoProcesses, ThePanelsKeypadTakesThePasscodeSetInThePane) {
    forkSettings(passcodePage() +
                 "settings-app tap Change Passcode\nsettings-app type 2468\n"
                 "settings-app type 2468\nsettings-app switch Panel Lock on\nsettings-app type 2468");
    SimulatedDevice springBoard(root);
    springBoard.run("settings {\"enable\": true}\nboot\nwait 1");
    runSettings();
    EXPECT_EQ(springBoard.dump("settings")["pass"], true);
    LockProbe lock(springBoard);
    lock.openLocked();
    ASSERT_TRUE(lock.page(LockProbe::keypadPage));
    lock.type("1234");
    springBoard.run("wait 1");
    EXPECT_FALSE(lock.unlocked());
    lock.type("2468");
    springBoard.run("wait 1");
    EXPECT_TRUE(lock.unlocked());
}

} // namespace
