#include "tests/support/SimulatedDevice.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct BadLine {
    const char* name;
    std::string script;
    const char* message;
};

// Runs a script that must stop at a line with status 2, and answers what it reported.
std::string failureOf(const std::string& script) {
    SimulatedDevice device;
    testing::internal::CaptureStderr();
    int status = device.status(script);
    std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << script;
    return error;
}

class WaitBound : public ::testing::TestWithParam<BadLine> {};

// `wait 1e12` once ran the clock for years of device time.
TEST_P(WaitBound, RefusesWaitsBeyondADayNamingTheLine) {
    std::string error = failureOf(GetParam().script);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitBound,
    ::testing::Values(BadLine{"Trillion", "wait 1\nwait 1e12", "test:2: SECONDS must be between 0 and 86400"},
                      BadLine{"JustOverADay", "wait 86401", "test:1: SECONDS must be between 0 and 86400"},
                      BadLine{"Negative", "wait -1", "test:1: SECONDS must be between 0 and 86400"},
                      BadLine{"Infinite", "wait inf", "test:1: SECONDS must be a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaitBound, ADayIsAllowed) {
    SimulatedDevice device;
    EXPECT_EQ(device.status("wait 86400"), 0);
}

// A scratch folder holding a FIFO, a folder and a file too large, for commands that read host files.
class SpecialFiles {
public:
    SpecialFiles() {
        std::string pattern = (fs::temp_directory_path() / "trivela-special-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        mkfifo((m_path / "fifo").c_str(), 0600);
        fs::create_directory(m_path / "folder");
        fs::resize_file(createEmpty("large"), 65 * 1024 * 1024);
    }
    ~SpecialFiles() { fs::remove_all(m_path); }
    std::string path(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path createEmpty(const std::string& name) {
        fs::path file = m_path / name;
        FILE* created = fopen(file.c_str(), "w");
        fclose(created);
        return file;
    }
    fs::path m_path;
};

struct SpecialFile {
    const char* name;
    const char* command;
    const char* file; // in the scratch folder, or an absolute path
    const char* why;
};

class SpecialFileRead : public ::testing::TestWithParam<SpecialFile> {};

// settings-file and fixture once read with no checks: a FIFO hung for ever, /dev/zero exhausted memory
// and a folder became an empty settings file, reported as a success.
TEST_P(SpecialFileRead, IsAClearErrorNamingTheLine) {
    SpecialFiles files;
    const SpecialFile& c = GetParam();
    std::string file = c.file[0] == '/' ? c.file : files.path(c.file);
    std::string error = failureOf(std::string("# reading\n") + c.command + " " + file);
    EXPECT_NE(error.find("test:2: cannot read " + file + ": it " + c.why), std::string::npos) << error;
}

TEST(SpecialFileRead, AFolderLeavesTheSettingsAsTheyWere) {
    SpecialFiles files;
    SimulatedDevice device;
    device.run(R"(settings {"enable": true})");
    EXPECT_EQ(device.status("settings-file " + files.path("folder")), 2);
    EXPECT_EQ(device.dump("settings"), nlohmann::json({{"enable", true}}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileRead,
    ::testing::Values(SpecialFile{"SettingsFromAFifo", "settings-file", "fifo", "is not a regular file"},
                      SpecialFile{"SettingsFromAFolder", "settings-file", "folder", "is not a regular file"},
                      SpecialFile{"SettingsFromDevZero", "settings-file", "/dev/zero",
                                  "is not a regular file"},
                      SpecialFile{"SettingsTooLarge", "settings-file", "large", "is larger than"},
                      SpecialFile{"FixtureFromAFifo", "fixture", "fifo", "is not a regular file"},
                      SpecialFile{"FixtureFromAFolder", "fixture", "folder", "is not a regular file"},
                      SpecialFile{"FixtureFromDevZero", "fixture", "/dev/zero", "is not a regular file"},
                      SpecialFile{"FixtureMissing", "fixture", "missing", "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
