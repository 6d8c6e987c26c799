#include "tests/support/SimulatedDevice.h"
#include "tweak/core/Identifiers.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

struct Situation {
    const char* name;
    Files before; // the preferences folder's files; a name ending in "/" is a folder, in "@" a dangling link
    Files kept;   // the files besides the settings file afterwards, with their bytes
    bool written; // whether the write went ahead
};

struct Writer {
    const char* name;
    const char* script;
};

const std::string settingsName = SettingsDomain + ".plist";

class UnreadableSettings : public ::testing::TestWithParam<std::tuple<Writer, Situation>> {
protected:
    fs::path preferences() const { return device.simulator().root() / "var/mobile/Library/Preferences"; }

    void lay(const Files& files) const {
        fs::create_directories(preferences());
        for (const auto& [name, bytes] : files) {
            if (name.ends_with("/"))
                fs::create_directories(preferences() / name / "inside");
            else if (name.ends_with("@"))
                fs::create_symlink("nowhere", preferences() / name.substr(0, name.size() - 1));
            else
                std::ofstream(preferences() / name, std::ios::binary) << bytes;
        }
    }
    Files found() const {
        Files files;
        for (const auto& entry : fs::directory_iterator(preferences())) {
            std::string name = entry.path().filename().string();
            if (entry.is_symlink()) {
                files[name + "@"] = "";
                continue;
            }
            if (entry.is_directory()) {
                files[name + "/"] = "";
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(file), {});
        }
        return files;
    }

    mutable SimulatedDevice device;
};

// Every writer once replaced an unreadable settings file: the simulator's settings and unset with no copy
// at all, the store's own write even when the copy failed, and a second unreadable file replaced the
// first copy. Now each copy keeps a name of its own, and when none can be kept nothing is written.
TEST_P(UnreadableSettings, KeepsEveryUnreadableFileOrDoesNotWrite) {
    auto [writer, situation] = GetParam();
    lay(situation.before);
    testing::internal::CaptureStderr();
    device.status(writer.script);
    testing::internal::GetCapturedStderr();

    Files after = found();
    std::string settings = after[settingsName];
    after.erase(settingsName);
    EXPECT_EQ(after, situation.kept);
    if (situation.written)
        EXPECT_NE(settings.find("<plist"), std::string::npos) << settings;
    else
        EXPECT_EQ(settings, situation.before.at(settingsName));
}

// Five copies kept already, laid oldest first: the oldest makes room for the newest, under its name.
Files crowded(const std::string& newest) {
    Files files{{settingsName + ".unreadable", newest}};
    for (int copy = 2; copy <= 5; ++copy)
        files[settingsName + ".unreadable-" + std::to_string(copy)] = std::to_string(copy);
    return files;
}

Files withSettings(Files files, const std::string& bytes) {
    files[settingsName] = bytes;
    return files;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, UnreadableSettings,
    ::testing::Combine(
        ::testing::Values(Writer{"Settings", R"(settings {"glow": true})"}, Writer{"Unset", "unset glow"},
                          Writer{"TouchIDAtLaunch", "boot"}),
        ::testing::Values(
            Situation{"DamagedFile",
                      {{settingsName, "damaged"}},
                      {{settingsName + ".unreadable", "damaged"}},
                      true},
            Situation{"SecondDamagedFile",
                      {{settingsName, "second"}, {settingsName + ".unreadable", "first"}},
                      {{settingsName + ".unreadable", "first"}, {settingsName + ".unreadable-2", "second"}},
                      true},
            Situation{"FolderInTheWay",
                      {{settingsName, "damaged"}, {settingsName + ".unreadable/", ""}},
                      {{settingsName + ".unreadable/", ""}, {settingsName + ".unreadable-2", "damaged"}},
                      true},
            // Copies once piled up to a thousand, after which no write went through.
            Situation{"FiveCopiesKept", withSettings(crowded("oldest"), "newest"), crowded("newest"), true},
            // A dangling link once blocked every write.
            Situation{"DanglingLinkInTheWay",
                      {{settingsName, "damaged"}, {settingsName + ".unreadable@", ""}},
                      {{settingsName + ".unreadable@", ""}, {settingsName + ".unreadable-2", "damaged"}},
                      true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

} // namespace
