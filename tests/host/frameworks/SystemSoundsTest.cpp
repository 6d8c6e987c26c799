/*
 * Plays system sounds and checks what the shared log keeps, read first directly and then as the
 * JSON of the device's "sounds" dump. Times are those of the main run loop, which moves on by the
 * amounts the tests ask for, so they can be compared exactly.
 */
#include "host/audiotoolbox/AudioServices.h"
#include "host/audiotoolbox/SystemSoundLog.h"
#include "host/foundation/NSProcessInfo.h"
#include "host/foundation/RunLoop.h"
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

using Plays = std::vector<SystemSoundLog::Play>;

TEST(SystemSounds, EveryPlayIsRecordedWithItsVirtualTime) {
    double start = RunLoop::main().now();
    AudioServicesPlaySystemSound(1104);
    RunLoop::main().runFor(0.25);
    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
    AudioServicesPlaySystemSound(1104);
    EXPECT_EQ(SystemSoundLog::shared().plays(),
              (Plays{{1104, start}, {4095, start + 0.25}, {1104, start + 0.25}}));
}

TEST(SystemSounds, DumpListsThePlaysInOrder) {
    SimulatedDevice device;
    EXPECT_EQ(device.dump("sounds"), nlohmann::json::array()) << "nothing played yet";
    AudioServicesPlaySystemSound(4095);
    device.run("wait 1.5");
    AudioServicesPlaySystemSound(1104);
    // Worked back from the clock after the wait: the first sound played 1.5 seconds before now,
    // the second at now.
    double start = RunLoop::main().now() - 1.5;
    const std::string process = NSProcessInfo::processName();
    nlohmann::json expected = {{{"id", 4095}, {"time", start}, {"process", process}},
                               {{"id", 1104}, {"time", start + 1.5}, {"process", process}}};
    EXPECT_EQ(device.dump("sounds"), expected);
}
