#include "tests/support/SimulatedDevice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A folder outside the device root, holding one file that nothing may touch.
class OutsideFolder {
public:
    OutsideFolder() {
        std::string pattern = (fs::temp_directory_path() / "trivela-outside-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        std::ofstream(m_path / "precious.txt") << "precious";
    }
    ~OutsideFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::string precious() const {
        std::ifstream file(m_path / "precious.txt");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    fs::path m_path;
};

struct PlantedLink {
    const char* name;
    const char* inRoot;    // the link, relative to the device root
    const char* toOutside; // its target, relative to the outside folder
};

class BootConfinement : public ::testing::TestWithParam<PlantedLink> {};

// Boot copies the resources into the root; a symlink planted there once led the copy, and the
// preferences folder, outside the root. Now the boot stops with a clear error and writes nothing there.
TEST_P(BootConfinement, ALinkInTheRootCannotLeadTheBootOutside) {
    OutsideFolder outside;
    SimulatedDevice device;
    fs::path link = device.simulator().root() / GetParam().inRoot;
    fs::create_directories(link.parent_path());
    fs::create_symlink(outside.path() / GetParam().toOutside, link);

    testing::internal::CaptureStderr();
    EXPECT_EQ(device.status("boot"), 2);
    std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("test:1: "), std::string::npos) << error;
    EXPECT_NE(error.find("leads outside the device root"), std::string::npos) << error;
    EXPECT_EQ(outside.precious(), "precious");
    EXPECT_EQ(outside.names(), std::vector<std::string>{"precious.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Links, BootConfinement,
    ::testing::Values(PlantedLink{"LanguageFileToAFile",
                                  "Library/Application Support/Trivela/Languages/en.plist", "precious.txt"},
                      PlantedLink{"LibraryToAFolder", "Library", ""}, PlantedLink{"VarToAFolder", "var", ""},
                      PlantedLink{"PreferencesToAFolder", "var/mobile/Library/Preferences", ""},
                      PlantedLink{"LibraryToAFolderNotYetMade", "Library", "later"},
                      PlantedLink{"SupportFolderToAFolder", "Library/Application Support/Trivela", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
