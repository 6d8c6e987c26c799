/*
 * Tests DeviceFileSystem against real files in a temporary folder, and its path normalisation as
 * pure text. The fixture builds a small device root with a sibling folder holding a secret, and
 * removes both after each test. Tests act through device paths, then often look at the same files
 * through the host's own paths, so a wrong answer and a wrong effect are both noticed. They cover
 * mapping and refusal of paths, atomic writes and their error texts, permissions, folders and the
 * shared current device.
 */
#include "host/foundation/DeviceFileSystem.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A device root with a little of a device in it, beside a folder that plays "the rest of the host".
class DeviceFileSystemTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time apart, and the first
    // remove_all clears what an interrupted run with the same id left behind. The device is
    // constructed last, once its root exists.
    void SetUp() override {
        m_base = fs::temp_directory_path() / ("trivela-fs-" + std::to_string(::getpid()));
        fs::remove_all(m_base);
        fs::create_directories(m_base / "device/var/mobile/Library/Preferences");
        fs::create_directories(m_base / "outside");
        write(m_base / "outside/secret", "host secret");
        write(m_base / "device/var/mobile/Library/Preferences/x.plist", "settings");
        m_device.emplace(m_base / "device");
    }
    void TearDown() override { fs::remove_all(m_base); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string readHost(const fs::path& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The marker keeps a failed read distinct from an empty file, which gives an empty string.
    static std::string text(const std::optional<DeviceFileSystem::Bytes>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    // The temporary folder may itself lie behind a symbolic link, so expected paths start from its
    // resolved form. Only the base is resolved, because canonical fails on a path that does not
    // exist and some cases name files not yet made.
    fs::path host(const std::string& relative) const { return fs::canonical(m_base) / relative; }

    fs::path m_base;
    // Optional because the root is known only once SetUp has made it.
    std::optional<DeviceFileSystem> m_device;
};

} // namespace

TEST(DeviceFileSystemPaths, NormaliseAsTextOrRefuse) {
    struct Case {
        std::string path;
        std::optional<std::string> normal;
    };
    // A ".." drops the component before it, but one that would climb above "/" refuses the whole
    // path instead of stopping there: in "/var/../../x" the first returns to "/" and the second
    // has nothing left to drop. Three dots are an ordinary name. The last case gives its length,
    // 17, because a plain literal would end at the NUL and become the valid "/var/x".
    const Case cases[] = {
        {"/", "/"},
        {"/var/mobile/Library", "/var/mobile/Library"},
        {"//var///mobile//", "/var/mobile"},
        {"/var/./mobile/.", "/var/mobile"},
        {"/var/mobile/../root", "/var/root"},
        {"/var/..", "/"},
        {"/Library/Application Support/Trivela/en.plist", "/Library/Application Support/Trivela/en.plist"},
        {"/var/...", "/var/..."},
        {"/..", std::nullopt},
        {"/../../etc/passwd", std::nullopt},
        {"/var/../../x", std::nullopt},
        {"/var/mobile/../../..", std::nullopt},
        {"relative", std::nullopt},
        {"var/mobile", std::nullopt},
        {"./x", std::nullopt},
        {"", std::nullopt},
        {std::string("/var/x\0/../../etc", 17), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceFileSystem::normalise(c.path), c.normal) << c.path;
}

TEST_F(DeviceFileSystemTest, PathsMapInsideTheRootOrAreRefused) {
    fs::create_symlink(m_base / "outside", m_base / "device/var/out");
    fs::create_symlink(m_base / "outside/secret", m_base / "device/var/secret");
    // Resolved from device/var, the two steps up reach the base folder, so this relative link
    // leaves the root just as the absolute ones do.
    fs::create_symlink("../../outside", m_base / "device/var/relative-out");
    // The target does not exist yet, so asking whether it exists cannot reveal where the link
    // leads; a write that followed it would create the file outside.
    fs::create_symlink(m_base / "outside/not-yet", m_base / "device/var/dangling");
    fs::create_symlink(m_base / "outside/new-folder", m_base / "device/var/dangling-folder");
    // This link stays inside the root, so it is followed: "/var/library/Preferences" maps to the
    // folder under mobile/Library.
    fs::create_symlink("mobile/Library", m_base / "device/var/library");

    struct Case {
        std::string path;
        std::optional<fs::path> host;
    };
    // A path to something not yet made still maps, since a writer needs its host path beforehand;
    // "/var/mobile/new/file" is such a case.
    const Case cases[] = {
        {"/var/mobile/Library/Preferences/x.plist", host("device/var/mobile/Library/Preferences/x.plist")},
        {"/var/mobile/new/file", host("device/var/mobile/new/file")},
        {"/", host("device")},
        {"/var/library/Preferences", host("device/var/mobile/Library/Preferences")},
        {"/../../etc/passwd", std::nullopt},
        {"/var/../../x", std::nullopt},
        {"/var/../../outside/secret", std::nullopt},
        {"relative", std::nullopt},
        {std::string("/var/mobile\0/x", 14), std::nullopt},
        {"/var/out/secret", std::nullopt},
        {"/var/out", std::nullopt},
        {"/var/secret", std::nullopt},
        {"/var/relative-out/secret", std::nullopt},
        {"/var/dangling", std::nullopt},
        {"/var/dangling-folder/file", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_device->hostPath(c.path), c.host) << c.path;
}

TEST_F(DeviceFileSystemTest, NothingOutsideTheRootCanBeReadOrWritten) {
    fs::create_symlink(m_base / "outside", m_base / "device/var/out");
    fs::create_symlink(m_base / "outside/not-yet", m_base / "device/var/dangling");

    EXPECT_FALSE(m_device->fileExists("/var/out/secret"));
    EXPECT_FALSE(m_device->readFile("/var/out/secret"));
    EXPECT_FALSE(m_device->readFile("/../outside/secret"));
    ErrorOr<void> throughLink = m_device->writeFileAtomically("/var/out/secret", "overwritten");
    ASSERT_FALSE(throughLink);
    // The exact text matters: the refusal must blame the link's destination, not a missing file or
    // a permission.
    EXPECT_EQ(throughLink.error(), "it leads outside the device root");
    EXPECT_FALSE(m_device->writeFileAtomically("/var/dangling", "created outside"));
    EXPECT_FALSE(m_device->createDirectories("/var/out/made"));
    EXPECT_FALSE(m_device->writeFileCreatingFolders("/var/out/made/file", std::vector<std::uint8_t>{1}));
    EXPECT_FALSE(m_device->listDirectory("/var/out"));
    EXPECT_FALSE(m_device->removeFile("/var/out/secret"));
    EXPECT_FALSE(m_device->removeFile("/"));

    // Refusals alone do not prove that nothing happened, so the outside folder is inspected
    // directly: the secret is unchanged and neither the dangling link's target nor the new folder
    // was made.
    EXPECT_EQ(readHost(m_base / "outside/secret"), "host secret");
    EXPECT_FALSE(fs::exists(m_base / "outside/not-yet"));
    EXPECT_FALSE(fs::exists(m_base / "outside/made"));
    // Removing the link itself is safe and leaves its target alone.
    EXPECT_TRUE(m_device->removeFile("/var/out"));
    EXPECT_TRUE(fs::exists(m_base / "outside/secret"));
}

// The text has a NUL in the middle and an explicit length of 9, so bytes lost after the NUL would
// show.
TEST_F(DeviceFileSystemTest, WritesAtomicallyAndReadsBack) {
    const std::string path = "/var/mobile/Library/Preferences/x.plist";
    ASSERT_TRUE(m_device->writeFileAtomically(path, std::string("new\0bytes", 9)));

    EXPECT_EQ(text(m_device->readFile(path)), std::string("new\0bytes", 9));
    // A single entry shows that no temporary file stayed beside the finished one.
    EXPECT_EQ(m_device->listDirectory("/var/mobile/Library/Preferences"),
              std::vector<std::string>{"x.plist"});
    // Temporary files are commonly created for their owner alone; the finished file must be
    // readable by others as well.
    auto perms = fs::status(host("device/var/mobile/Library/Preferences/x.plist")).permissions();
    EXPECT_NE(perms & fs::perms::others_read, fs::perms::none);

    // Empty content must replace the old bytes and leave a file that reads as empty, not as
    // missing.
    ASSERT_TRUE(m_device->writeFileAtomically(path, ""));
    EXPECT_EQ(text(m_device->readFile(path)), "");
}

// Each failure names its own cause: a write at boot once blamed a folder or the root for a full disk.
TEST_F(DeviceFileSystemTest, FailedWritesKeepTheOldFileAndSayWhy) {
    const std::string path = "/var/mobile/Library/Preferences/x.plist";
    // The targets fail at different points: a folder or the root in the file's place, a missing
    // parent, a name of 300 characters where common file systems allow 255, and a path that is not
    // absolute.
    const struct {
        std::string target;
        const char* why;
    } failures[] = {
        {"/var/mobile/Library/Preferences", "it exists and is not a regular file"},
        {"/var/mobile/Missing/x.plist", "no temporary file can be made in its folder: No such file"},
        {"/", "it exists and is not a regular file"},
        {"/var/mobile/Library/Preferences/" + std::string(300, 'n'), "File name too long"},
        {"relative.plist", "it is not a device path"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.target);
        ErrorOr<void> written = m_device->writeFileAtomically(f.target, "bytes");
        ASSERT_FALSE(written);
        // Only a part of the message is matched, since the rest may vary with the system's
        // wording.
        EXPECT_NE(written.error().find(f.why), std::string::npos) << written.error();
    }

    // After all five failures the earlier settings are intact, no temporary is listed beside them,
    // and the missing parent was not created as a side effect.
    EXPECT_EQ(text(m_device->readFile(path)), "settings");
    EXPECT_EQ(m_device->listDirectory("/var/mobile/Library/Preferences"),
              std::vector<std::string>{"x.plist"});
    EXPECT_FALSE(m_device->fileExists("/var/mobile/Missing"));
}

TEST_F(DeviceFileSystemTest, ExistsReadableAndMissing) {
    const std::string path = "/var/mobile/Library/Preferences/x.plist";
    EXPECT_TRUE(m_device->fileExists(path));
    EXPECT_TRUE(m_device->isReadable(path));
    // Folders count as existing too, so fileExists does not promise that readFile will succeed.
    EXPECT_TRUE(m_device->fileExists("/var/mobile"));
    EXPECT_FALSE(m_device->readFile("/var/mobile")) << "a folder has no bytes";
    EXPECT_FALSE(m_device->fileExists("/var/mobile/none.plist"));
    EXPECT_FALSE(m_device->isReadable("/var/mobile/none.plist"));
    EXPECT_FALSE(m_device->readFile("/var/mobile/none.plist"));

    // Unreadable for the device's user even when this host runs the tests as root.
    fs::permissions(host("device/var/mobile/Library/Preferences/x.plist"), fs::perms::none);
    // Finding a file depends on its folder's permissions, not its own, so it still exists while
    // both reading checks refuse it.
    EXPECT_TRUE(m_device->fileExists(path));
    EXPECT_FALSE(m_device->isReadable(path));
    EXPECT_FALSE(m_device->readFile(path));
}

// An app's folder is made and its icon written in one call. A folder that was there already is searched for
// the temporaries of dead writers, as at any write.
TEST_F(DeviceFileSystemTest, WritesAFileWithTheFoldersItNeeds) {
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
    ASSERT_TRUE(m_device->writeFileCreatingFolders("/Applications/a.app/Icon.png", png));
    EXPECT_EQ(text(m_device->readFile("/Applications/a.app/Icon.png")), "\x89PNG");
    // The leftover is named with a dot, the target's name and a suffix. Writing Icon.png again
    // must clear it, so the listing afterwards holds the icon alone.
    write(host("device/Applications/a.app/.Icon.png.dead01"), "left by a killed writer");
    ASSERT_TRUE(m_device->writeFileCreatingFolders("/Applications/a.app/Icon.png", png));
    EXPECT_EQ(m_device->listDirectory("/Applications/a.app"), std::vector<std::string>{"Icon.png"});
    // Icon.png is a regular file, so it cannot serve as the parent folder of x.
    ErrorOr<void> underAFile = m_device->writeFileCreatingFolders("/Applications/a.app/Icon.png/x", png);
    ASSERT_FALSE(underAFile);
    EXPECT_EQ(underAFile.error(), "Not a directory");
}

TEST_F(DeviceFileSystemTest, CreatesListsAndRemoves) {
    ASSERT_TRUE(m_device->createDirectories("/Library/Application Support/Trivela/Languages"));
    // Creating a folder that exists succeeds, so callers need not check first.
    EXPECT_TRUE(m_device->createDirectories("/Library/Application Support/Trivela")) << "already there";
    ASSERT_TRUE(
        m_device->writeFileAtomically("/Library/Application Support/Trivela/Languages/it.plist", "it"));
    ASSERT_TRUE(
        m_device->writeFileAtomically("/Library/Application Support/Trivela/Languages/en.plist", "en"));
    ErrorOr<void> underAFile =
        m_device->createDirectories("/Library/Application Support/Trivela/Languages/en.plist/x");
    ASSERT_FALSE(underAFile);
    EXPECT_EQ(underAFile.error(), "Not a directory");

    // "it.plist" was written first but is listed second: the names are expected in sorted order.
    EXPECT_EQ(m_device->listDirectory("/Library/Application Support/Trivela/Languages"),
              (std::vector<std::string>{"en.plist", "it.plist"}));
    // A file and a missing folder both give no list at all, which differs from the empty list of
    // an empty folder.
    EXPECT_FALSE(m_device->listDirectory("/Library/Application Support/Trivela/Languages/en.plist"));
    EXPECT_FALSE(m_device->listDirectory("/Nowhere"));

    // Removal does not descend into folders: one that still has files is refused and its contents
    // stay. Removing the same file twice fails the second time.
    EXPECT_FALSE(m_device->removeFile("/Library/Application Support/Trivela/Languages")) << "not empty";
    EXPECT_TRUE(m_device->removeFile("/Library/Application Support/Trivela/Languages/it.plist"));
    EXPECT_FALSE(m_device->removeFile("/Library/Application Support/Trivela/Languages/it.plist"));
    EXPECT_FALSE(m_device->fileExists("/Library/Application Support/Trivela/Languages/it.plist"));
    EXPECT_TRUE(m_device->fileExists("/Library/Application Support/Trivela/Languages/en.plist"));
}

// The first check needs a process in which no earlier test has called setCurrent, since the
// current device is shared by the whole process.
TEST_F(DeviceFileSystemTest, TheCurrentDeviceIsSetAtBoot) {
    EXPECT_EQ(DeviceFileSystem::current(), nullptr);
    // The root is given in a roundabout form, "device/./var/..", and must be stored resolved as
    // the plain device folder. The returned reference and current() must name the same object.
    auto& device = DeviceFileSystem::setCurrent(m_base / "device/./var/..");

    EXPECT_EQ(DeviceFileSystem::current(), &device);
    EXPECT_EQ(device.root(), host("device"));
    EXPECT_EQ(text(device.readFile("/var/mobile/Library/Preferences/x.plist")), "settings");
}
