#include "tests/support/SimulatedDevice.h"
#include "tests/support/SupervisedDevice.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const bootAndOpen = R"(device ipad-air2
clock 2026-12-18T09:41:00
boot
settings {"enable": true}
wait 1.5
tap-item
wait 1
)";

// A new SpringBoard's log: the hooking platform's complaint about a method iOS 8 lacks, and the load.
const nlohmann::json respringLog = {
    "MS:Error: message not found [SBLockScreenViewController _handleDisplayTurnedOn]", "<Trivela> Loaded!"};

// A process is gone once /proc no longer lists it or lists it as a zombie nobody reaped yet.
bool processGone(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    if (!status)
        return true;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("State:", 0) == 0)
            return line.find('Z') != std::string::npos;
    }
    return true;
}

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

} // namespace

TEST(Supervisor, AScenarioEndsInTheDumpsOfTheInProcessDevice) {
    const std::string dumps = "dump overlay\ndump statusbar\ndump apps\ndump log\n";
    SimulatedDevice inProcess;
    inProcess.run(bootAndOpen);
    SupervisedDevice supervised;
    supervised.run(bootAndOpen);
    for (const char* name : {"overlay", "statusbar", "apps", "log", "settings"})
        EXPECT_EQ(supervised.dump(name), inProcess.dump(name)) << name;
    EXPECT_NE(supervised.dump("log").dump().find("Loading Trivela UI!"), std::string::npos);
}

TEST(Supervisor, BadLinesAreRefusedWithTheProcessesMessage) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frobnicate", "unknown command \"frobnicate\""},
        {"wait -1", "SECONDS must be between 0"},
        {"wait 1e9", "SECONDS must be between 0"},
        {"wait 100000", "SECONDS must be between 0 and 86400, not 100000"},
        {"wait soon", "SECONDS must be a number"},
        {"tap 1 2", "needs a booted device"},
        {"respring", "needs a booted device"},
        {"boot\nsettings-app tap 1", "the Settings app is not open"},
        {"boot\nshot /tmp/x.png 3", "SCALE must be 1 or 2"},
        {"boot\ntouch sideways 1 2", "touch takes down, move, up or cancel"},
        {"boot\ndevice ipad-air", "must come before boot"},
    };
    for (const Case& c : cases) {
        SupervisedDevice device;
        EXPECT_NE(device.error(c.script).find(c.message), std::string::npos)
            << c.script << " gave: " << device.error("");
    }
}

TEST(Supervisor, TouchPhasesFromThePageOpenAnAppAsATapDoes) {
    SupervisedDevice device;
    device.run("boot\ntouch down 118 97\nwait 0.08\ntouch up 118 97\nwait 1");
    EXPECT_EQ(device.dump("apps")["front"], "com.apple.MobileSMS");
}

TEST(Supervisor, TheSettingsAppRunsInItsOwnProcessUnderSpringBoardsStatusBar) {
    SupervisedDevice device;
    device.run("boot\nsettings-app open\nwait 1");
    Supervisor& supervisor = device.supervisor();
    ASSERT_GT(supervisor.settingsPid(), 0);
    EXPECT_NE(supervisor.settingsPid(), supervisor.springBoardPid());
    EXPECT_TRUE(supervisor.settingsInFront());
    EXPECT_EQ(device.dump("apps")["front"], Supervisor::settingsBundle);
    Surface frame = supervisor.frame(1);
    // The app's own light background fills the screen; SpringBoard's status bar text lies over it.
    const std::uint32_t background = pixelAt(frame.get(), 384, 600);
    for (int shift : {0, 8, 16})
        EXPECT_GT((background >> shift) & 0xff, 0xe0u) << std::hex << background;
    bool statusBarDrawn = false;
    for (int x = 340; x < 430 && !statusBarDrawn; ++x)
        statusBarDrawn = pixelAt(frame.get(), x, 10) != pixelAt(frame.get(), 384, 600);
    EXPECT_TRUE(statusBarDrawn);
    device.run("home\nwait 1");
    EXPECT_FALSE(supervisor.settingsInFront());
}

TEST(Supervisor, TappingTheSettingsIconStartsTheSettingsProcess) {
    SupervisedDevice device;
    device.run("boot\ntap 650 633\nwait 1");
    EXPECT_TRUE(device.supervisor().settingsInFront());
}

TEST(Supervisor, ARespringRestartsSpringBoardAloneAndItsLogStartsAgain) {
    SupervisedDevice device;
    device.run(bootAndOpen);
    device.run("settings-app open\nwait 0.5");
    const pid_t springBoard = device.supervisor().springBoardPid();
    const pid_t settings = device.supervisor().settingsPid();
    device.run("respring\nwait 1");
    EXPECT_NE(device.supervisor().springBoardPid(), springBoard);
    EXPECT_EQ(device.supervisor().settingsPid(), settings);
    EXPECT_TRUE(processGone(springBoard));
    EXPECT_EQ(device.dump("log"), respringLog);
    // The settings file outlives SpringBoard: the new one shows the item the old one showed.
    EXPECT_EQ(device.dump("settings")["enable"], true);
}

TEST(Supervisor, DeviceProcessesDieWithTheSupervisor) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t supervisorPid = fork();
    ASSERT_GE(supervisorPid, 0);
    if (supervisorPid == 0) {
        SupervisedDevice device;
        device.run("boot\nsettings-app open");
        pid_t pids[2] = {device.supervisor().springBoardPid(), device.supervisor().settingsPid()};
        (void)!write(pipeFds[1], pids, sizeof pids);
        pause();
        _exit(0);
    }
    pid_t pids[2] = {0, 0};
    ASSERT_EQ(read(pipeFds[0], pids, sizeof pids), ssize_t(sizeof pids));
    kill(supervisorPid, SIGKILL); // our own child, which cannot tidy up
    waitpid(supervisorPid, nullptr, 0);
    for (pid_t pid : pids) {
        bool gone = false;
        for (int tries = 0; tries < 500 && !gone; ++tries) {
            gone = processGone(pid);
            if (!gone)
                usleep(10000);
        }
        EXPECT_TRUE(gone) << pid;
    }
}

TEST(Supervisor, ASessionReplaysToTheSameDumps) {
    SupervisedDevice live;
    live.run("device ipad-air2\nclock 2026-12-18T09:41:00\nboot\nsettings {\"enable\": true}");
    Supervisor& supervisor = live.supervisor();
    // The live page's clock moves in uneven steps between the user's lines.
    const double steps[] = {0.016, 0.017, 0.4, 0.033, 1.1};
    for (double step : steps)
        supervisor.advanceBy(step);
    // Lines that take time of their own: a wait, a press.
    live.run("wait 0.7\npress 300 600 0.8\nbadge com.apple.mobilenotes 3\ntouch down 687 10");
    for (double step : steps)
        supervisor.advanceBy(step / 10);
    live.run("touch up 687 10");
    for (double step : steps)
        supervisor.advanceBy(step);
    std::istringstream script(supervisor.sessionScript());
    std::ostringstream replayOutput;
    Supervisor replay({buildPaths::simulator(), std::nullopt}, replayOutput);
    ASSERT_EQ(replay.run(script, "session"), 0) << supervisor.sessionScript();
    EXPECT_EQ(replay.now(), supervisor.now()) << supervisor.sessionScript();
    for (const char* name : {"overlay", "statusbar", "apps", "log", "springboard"})
        EXPECT_EQ(replay.execute(std::string("dump ") + name),
                  supervisor.execute(std::string("dump ") + name))
            << name;
    EXPECT_NE(supervisor.execute("dump log").find("Loading Trivela UI!"), std::string::npos);
}

namespace {

bool statusItemVisible(SupervisedDevice& device) {
    const nlohmann::json statusBar = device.dump("statusbar");
    for (const auto& item : statusBar["items"]) {
        if (item["identifier"] == "app.trivela.statusitem")
            return item["visible"].get<bool>();
    }
    return false;
}

} // namespace

TEST(Supervisor, ASwitchInTheSettingsAppReachesSpringBoardThroughTheFileWithinASecond) {
    SupervisedDevice device;
    device.run("boot\nwait 1.5\nsettings-app open\nwait 0.3");
    ASSERT_FALSE(statusItemVisible(device));
    device.run("settings-app switch Enabled on");
    EXPECT_EQ(device.dump("settings")["enable"], true) << "the pane wrote the file";
    EXPECT_FALSE(statusItemVisible(device)) << "SpringBoard has not read it yet";
    device.run("wait 1");
    EXPECT_TRUE(statusItemVisible(device)) << "the poll found it";
}

TEST(Supervisor, TheSettingsAppsRespringRestartsSpringBoardAndNothingElse) {
    SupervisedDevice device;
    device.run(bootAndOpen);
    device.run("settings-app open\nsettings-app tap Configuration");
    const pid_t springBoard = device.supervisor().springBoardPid();
    const pid_t settings = device.supervisor().settingsPid();
    ASSERT_NE(device.dump("log").dump().find("Loading Trivela UI!"), std::string::npos);
    device.run("settings-app switch Hide Badges on\nsettings-app alert OK\nwait 1");
    EXPECT_NE(device.supervisor().springBoardPid(), springBoard);
    EXPECT_TRUE(processGone(springBoard));
    EXPECT_EQ(device.supervisor().settingsPid(), settings);
    EXPECT_EQ(device.dump("log"), respringLog);
    EXPECT_EQ(device.dump("pane")["title"], "Configuration") << "the Settings app ran on";
}

TEST(Supervisor, TouchesOnTheSettingsAppReachItsProcessAndOnTheStatusBarSpringBoards) {
    SupervisedDevice device;
    device.run(bootAndOpen); // the panel is open over the home screen
    device.run("tap 384 900\nwait 1\nsettings-app open\nwait 0.5");
    // The Enabled row's switch, at the right of the first row of the pane's root page.
    device.run("tap 671 306\nwait 0.5");
    EXPECT_EQ(device.dump("settings")["enable"], false) << "the switch turned Trivela off";
    device.run("wait 1");
    EXPECT_FALSE(statusItemVisible(device));
    device.run("tap 671 306\nwait 1.5");
    ASSERT_TRUE(statusItemVisible(device));
    device.run("tap 687 10\nwait 1"); // the status item, over the app
    EXPECT_TRUE(device.dump("overlay")["userInteractionEnabled"].get<bool>())
        << "the panel opened over the app";
}

TEST(Supervisor, TheSettingsAppsSoundsAreDumpedWithTheirProcess) {
    SupervisedDevice device;
    device.run("boot\nsettings-app open\nsettings-app tap Configuration\nsettings-app tap Security\n"
               "settings-app tap Change Passcode\nsettings-app type 1234\nsettings-app type 1235\nwait 0.5");
    const nlohmann::json sounds = device.dump("sounds");
    ASSERT_FALSE(sounds.empty()) << sounds;
    EXPECT_EQ(sounds.back()["id"], 4095);
    EXPECT_EQ(sounds.back()["process"], "Preferences");
}

// The processes meet only where one has something to do, yet a line finds each at the device's time: the
// pane's mismatch buzz is played at the moment its line ran, whatever SpringBoard did in between.
TEST(Supervisor, ALineReachesTheSettingsAppAtTheDevicesTime) {
    SupervisedDevice device;
    device.run("boot\nsettings {\"enable\": true}\nwait 1.5\ntap-item\nsettings-app open\n"
               "settings-app tap Configuration\nsettings-app tap Security\nsettings-app tap Change Passcode\n"
               "settings-app type 1234");
    // Each mismatch of the confirmation buzzes and leaves the sheet waiting for the confirmation again.
    for (const char* wait : {"0.000001", "0.05", "1.337"}) {
        device.run(std::string("wait ") + wait);
        const double lineTime = device.supervisor().now();
        device.run("settings-app type 1235");
        const nlohmann::json sounds = device.dump("sounds");
        ASSERT_FALSE(sounds.empty()) << wait;
        EXPECT_DOUBLE_EQ(sounds.back()["time"].get<double>(), lineTime) << wait;
    }
}

// A process with nothing to do is not moved on until it is asked for something, yet its screen shows the
// device's moment: the colour page's hint blinks without an event of its process.
TEST(Supervisor, EachProcessDrawsTheDevicesMoment) {
    SupervisedDevice device;
    device.run("clock 2026-12-18T09:41:00\nboot\nsettings-app open\nsettings-app tap Configuration\n"
               "settings-app tap Status Bar Icon\nsettings-app tap Glow Color");
    const auto pixels = [&] {
        Surface frame = device.supervisor().frame(1);
        const unsigned char* data = cairo_image_surface_get_data(frame.get());
        return std::vector<unsigned char>(data, data + cairo_image_surface_get_stride(frame.get()) *
                                                           cairo_image_surface_get_height(frame.get()));
    };
    const std::vector<unsigned char> shown = pixels();
    device.run("wait 0.5");
    EXPECT_NE(pixels(), shown) << "the hint faded half way";
}

// The app quits to the home screen and stays closed until it is opened again.
TEST(Supervisor, ClosingTheSettingsAppGoesHomeUntilItIsOpenedAgain) {
    SupervisedDevice device;
    device.run("boot\nsettings-app open\nwait 0.5\nsettings-app close\nwait 2");
    EXPECT_FALSE(device.supervisor().settingsInFront());
    EXPECT_NE(device.dump("apps")["front"], Supervisor::settingsBundle);
    device.run("settings-app open\nwait 0.5");
    EXPECT_TRUE(device.supervisor().settingsInFront());
    EXPECT_EQ(device.dump("pane")["page"], "TrivelaSettingsController");
}

// After a respring or a home press the hidden app takes no lines but open, which brings it back.
TEST(Supervisor, SettingsAppLinesNeedTheAppInFront) {
    for (const char* away : {"respring\nwait 1", "home\nwait 1"}) {
        SupervisedDevice device;
        device.run(std::string("boot\nsettings-app open\nwait 0.5\n") + away);
        const std::string error = device.error("settings-app tap Configuration");
        EXPECT_NE(error.find("\"settings-app tap Configuration\""), std::string::npos) << error;
        EXPECT_NE(error.find("not in front"), std::string::npos) << error;
        device.run("settings-app open\nsettings-app tap Configuration");
        EXPECT_EQ(device.dump("pane")["title"], "Configuration") << away;
    }
}
