#include "tests/settings/PaneTestSupport.h"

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

TEST(TwoProcesses, ASwitchFlippedInThePaneReachesSpringBoardsNextPoll) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trivela-device-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path root = pattern;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    // The Settings process is forked before anything runs here, so it shares nothing with SpringBoard.
    const pid_t settings = fork();
    ASSERT_GE(settings, 0);
    if (settings == 0) {
        char byte = 0;
        const bool told = read(go[0], &byte, 1) == 1;
        SimulatedDevice pane(root);
        const int status = told ? pane.status("settings-app open\nsettings-app switch Enabled on") : 3;
        _exit(status);
    }
    SimulatedDevice springBoard(root);
    springBoard.run("boot\nwait 1");
    EXPECT_FALSE(statusItemVisible(springBoard));
    ASSERT_EQ(write(go[1], "x", 1), 1);
    int status = -1;
    ASSERT_EQ(waitpid(settings, &status, 0), settings);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(springBoard.dump("settings")["enable"], true);
    EXPECT_FALSE(statusItemVisible(springBoard)) << "nothing reaches SpringBoard before its poll";
    springBoard.run("wait 1");
    EXPECT_TRUE(statusItemVisible(springBoard));
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

} // namespace
