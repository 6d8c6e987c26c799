#include "host/foundation/SystemLog.h"
#include "sim/BuildPaths.h"
#include "sim/CommandRegistry.h"
#include "tests/tweak/lock/LockProbe.h"

#include <elf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A passcode typed wrong, then right, then the panel closed: its digits reach no dump, no log line and
// no file of the device other than the images that were there before.
TEST(Secrets, NoDumpLogOrDeviceFileHoldsThePasscode) {
    SimulatedDevice device;
    LockProbe lock{device};
    device.run(R"(device ipad-air2
settings {"enable": true, "pass": true}
passcode 7391
boot
wait 1)");
    lock.openLocked();
    lock.type("7390");
    device.run("wait 2");
    lock.type("7391");
    device.run("wait 2");
    ASSERT_TRUE(lock.unlocked());
    std::string everything;
    for (const std::string& name : CommandRegistry::shared().dumpNames())
        everything += device.dump(name).dump();
    for (const std::string& line : SystemLog::shared().lines())
        everything += line;
    EXPECT_EQ(everything.find("7391"), std::string::npos);
    EXPECT_EQ(everything.find("7390"), std::string::npos);
    for (const auto& entry : fs::recursive_directory_iterator(device.simulator().root())) {
        if (entry.is_regular_file() && entry.path().extension() != ".png") {
            EXPECT_EQ(fileText(entry.path()).find("7391"), std::string::npos) << entry.path();
        }
    }
}

class SettingsPathLink : public ::testing::TestWithParam<const char*> {};

// A link at any level of the settings file's path, to a folder or file outside the root holding its own
// settings: the device neither reads them nor writes there.
TEST_P(SettingsPathLink, NeitherReadsNorWritesOutsideTheRoot) {
    std::string pattern = (fs::temp_directory_path() / "trivela-outside-XXXXXX").string();
    fs::path outside = mkdtemp(pattern.data());
    std::string foreign =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>secret</key><true/></dict></plist>";
    fs::path settingsFile = "var/mobile/Library/Preferences/app.trivela.settings.plist";
    fs::path level = GetParam();
    bool fileItself = level == settingsFile;
    // Outside, the part of the path below the link, so that the link leads to a settings file there.
    fs::path below = fileItself ? fs::path("settings.plist") : settingsFile.lexically_relative(level);
    fs::create_directories((outside / below).parent_path());
    std::ofstream(outside / below) << foreign;

    SimulatedDevice device;
    fs::path link = device.simulator().root() / level;
    fs::create_directories(link.parent_path());
    fs::create_symlink(fileItself ? outside / below : outside, link);

    EXPECT_TRUE(device.dump("settings").is_null()) << "the settings outside were read";
    testing::internal::CaptureStderr();
    EXPECT_EQ(device.status(R"(settings {"enable": true})"), 2);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fileText(outside / below), foreign);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(outside))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "nothing was written beside it";
    fs::remove_all(outside);
}

INSTANTIATE_TEST_SUITE_P(Levels, SettingsPathLink,
                         ::testing::Values("var", "var/mobile", "var/mobile/Library",
                                           "var/mobile/Library/Preferences",
                                           "var/mobile/Library/Preferences/app.trivela.settings.plist"),
                         [](const auto& info) {
                             std::string name = fs::path(info.param).filename().string();
                             return name == "app.trivela.settings.plist" ? std::string("TheFileItself")
                                                                         : name;
                         });

// The names a shared library takes from others: the undefined symbols of its dynamic symbol table.
std::set<std::string> importedSymbols(const fs::path& library) {
    std::string bytes = fileText(library);
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, SELFMAG, ELFMAG) != 0)
        return {};
    auto header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    auto sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    std::set<std::string> names;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        const char* strings = bytes.data() + sections[sections[i].sh_link].sh_offset;
        auto symbols = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[i].sh_offset);
        for (std::size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
            if (symbols[s].st_shndx == SHN_UNDEF && symbols[s].st_name)
                names.insert(strings + symbols[s].st_name);
        }
    }
    return names;
}

// The extension and every library of the host: what the device processes load.
std::vector<fs::path> ourLibraries() {
    std::vector<fs::path> libraries;
    for (const fs::directory_entry& entry : fs::directory_iterator(buildPaths::extension().parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("libtrivela") && name.ends_with(".so"))
            libraries.push_back(entry.path());
    }
    return libraries;
}

// "killall SpringBoard", process ids and signals belong to the simulated device: neither the extension
// nor the host it runs in can start a program or signal a process of this machine.
TEST(NoRealProcess, NoLibraryImportsAnythingThatRunsOrSignalsAProcess) {
    const std::vector<fs::path> libraries = ourLibraries();
    ASSERT_GE(libraries.size(), 3u) << "the extension, its core and the host's frameworks";
    for (const fs::path& library : libraries) {
        std::set<std::string> imported = importedSymbols(library);
        ASSERT_FALSE(imported.empty()) << library;
        for (const char* call : {"system",
                                 "popen",
                                 "fork",
                                 "vfork",
                                 "execl",
                                 "execlp",
                                 "execle",
                                 "execv",
                                 "execvp",
                                 "execve",
                                 "execvpe",
                                 "fexecve",
                                 "posix_spawn",
                                 "posix_spawnp",
                                 "kill",
                                 "killpg",
                                 "sigqueue",
                                 "tgkill",
                                 "pidfd_send_signal",
                                 "ptrace"})
            EXPECT_FALSE(imported.contains(call)) << library.filename() << " imports " << call;
    }
}

TEST(NoRealProcess, TheSymbolReaderSeesTheHostsOwnFileCalls) {
    std::set<std::string> imported =
        importedSymbols(buildPaths::extension().parent_path() / "libtrivela-foundation.so");
    EXPECT_TRUE(imported.contains("rename")) << "atomic writes rename their temporary file";
    EXPECT_TRUE(importedSymbols(buildPaths::extension().parent_path() / "no-such-library.so").empty());
}

} // namespace
