/*
 * Checks that badges changed by script lines survive a respring, and that a damaged badge file
 * neither stops the device nor gets lost. Each test reads badges back through the `apps` dump. The
 * damaged files are planted in the device's root before `boot`, since the device must meet them
 * when it starts.
 */
#include "tests/support/SupervisedDevice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Relative on purpose: joined to the device root with `/`, an absolute path would replace the
// root.
const fs::path keptBadges = "var/mobile/Library/SpringBoard/AppBadges.plist";

// Null means an app without a badge; an app that is not found also returns null but fails the test
// first.
nlohmann::json badgeOf(SupervisedDevice& device, const std::string& bundle) {
    const nlohmann::json apps = device.dump("apps");
    for (const auto& app : apps["apps"]) {
        if (app["bundleIdentifier"] == bundle)
            return app["badge"];
    }
    ADD_FAILURE() << bundle << " is not installed";
    return nullptr;
}

} // namespace

TEST(KeptBadges, ARespringShowsTheBadgesAsTheyWereNotAsTheDeviceWasSetUp) {
    SupervisedDevice device;
    device.run("boot\nbadge com.apple.mobilemail 0\nbadge com.apple.AppStore 7\nbadge com.apple.Maps 3\n"
               "badge com.apple.Maps 0\nrespring\nwait 1");
    EXPECT_EQ(badgeOf(device, "com.apple.mobilemail"), nullptr);
    EXPECT_EQ(badgeOf(device, "com.apple.AppStore"), "7");
    EXPECT_EQ(badgeOf(device, "com.apple.Maps"), nullptr);
    EXPECT_EQ(badgeOf(device, "com.apple.MobileSMS"), "2"); // untouched: as set up

    device.run("badge com.apple.MobileSMS 0\nrespring\nwait 1");
    EXPECT_EQ(badgeOf(device, "com.apple.MobileSMS"), nullptr);
    EXPECT_EQ(badgeOf(device, "com.apple.AppStore"), "7");
}

TEST(KeptBadges, ADamagedFileLeavesTheDevicesBadgesAndIsKeptAside) {
    const std::string plistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    // No property list at all, an array at the top, a number where a string belongs, and a string
    // of 300 digits.
    const std::vector<std::string> damaged = {
        "not a property list",
        plistHead + "<array><string>0</string></array></plist>",
        plistHead + "<dict><key>com.apple.mobilemail</key><integer>0</integer></dict></plist>",
        plistHead + "<dict><key>com.apple.mobilemail</key><string>" + std::string(300, '9') +
            "</string></dict></plist>",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.substr(0, 120));
        SupervisedDevice device;
        const fs::path file = device.supervisor().root() / keptBadges;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << bytes;
        device.run("boot\nwait 0.5");
        EXPECT_EQ(badgeOf(device, "com.apple.mobilemail"), "12");
        // A fresh change must survive a respring too, so the damaged file does not stop later
        // badges from being kept.
        device.run("badge com.apple.AppStore 0\nrespring\nwait 1");
        EXPECT_EQ(badgeOf(device, "com.apple.AppStore"), nullptr);
        std::ifstream aside(file.string() + ".unreadable");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bytes);
    }
}
