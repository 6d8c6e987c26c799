#include "host/foundation/WatchedFile.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/StatSource.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/ForbidIoUring.h"
#include "tests/support/TestNames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t second = 1'000'000'000;
constexpr const char* watchedPath = "/var/mobile/Library/Preferences/watched.plist";

// A file system whose timestamps tick once in a long while and whose inodes are reused: every snapshot
// of a file of the same size is the same, as two rewrites within one tick of a coarse file system leave
// it. The kernel's stat here is too fine to show that.
class CoarseStats final : public StatSource {
public:
    std::int64_t changeNs = 1'000 * second;
    std::int64_t now = changeNs + second;

    std::optional<FileSnapshot> ofPath(const std::filesystem::path& path) const override {
        return coarse(FileSnapshot::ofPath(path));
    }
    std::optional<FileSnapshot> ofDescriptor(int fd) const override {
        return coarse(FileSnapshot::ofDescriptor(fd));
    }
    std::int64_t nowNs() const override { return now; }

private:
    std::optional<FileSnapshot> coarse(std::optional<FileSnapshot> snapshot) const {
        if (snapshot) {
            snapshot->device = 1;
            snapshot->inode = 7;
            snapshot->mtimeNs = snapshot->ctimeNs = changeNs;
        }
        return snapshot;
    }
};

struct RewriteCase {
    const char* name;
    std::int64_t ageOfTheChange; // from the file's last change to the first read
    bool settled;
};

class WatchedFileRewriteTest : public testing::TestWithParam<RewriteCase> {};

// Racy-clean: a snapshot taken within the timestamps' granularity of the change cannot tell a second
// write of the same size, so the bytes are compared; an older one answers from the snapshot alone.
TEST_P(WatchedFileRewriteTest, ASameSizeRewriteIsSeenUnlessTheSnapshotWasSettled) {
    DeviceRoot root;
    CoarseStats stats;
    stats.now = stats.changeNs + GetParam().ageOfTheChange;
    WatchedFile file(watchedPath, 1024, stats);
    root.writeBytes(watchedPath, "first");
    ASSERT_TRUE(file.refresh());
    EXPECT_EQ(file.contents(), "first");
    EXPECT_EQ(file.mayBeTorn(), !GetParam().settled);

    root.writeBytes(watchedPath, "other");
    EXPECT_EQ(file.refresh(), !GetParam().settled);
    EXPECT_EQ(file.contents(), GetParam().settled ? "first" : "other");
}

INSTANTIATE_TEST_SUITE_P(WatchedFile, WatchedFileRewriteTest,
                         testing::Values(RewriteCase{"changed a second before", second, false},
                                         RewriteCase{"changed three seconds before", 3 * second, true}),
                         NamedCase());

// Another device root names other bytes at the same device path, however alike the two files' snapshots.
TEST(WatchedFile, AnotherDeviceRootIsReadAgainThoughItsSnapshotMatches) {
    DeviceRoot firstRoot;
    firstRoot.writeBytes(watchedPath, "first");
    DeviceRoot otherRoot;
    otherRoot.writeBytes(watchedPath, "other");
    CoarseStats stats;
    stats.now = stats.changeNs + 3 * second;
    WatchedFile file(watchedPath, 1024, stats);

    DeviceFileSystem::setCurrent(firstRoot.path());
    ASSERT_TRUE(file.refresh());
    EXPECT_EQ(file.contents(), "first");
    DeviceFileSystem::setCurrent(otherRoot.path());
    EXPECT_TRUE(file.refresh());
    EXPECT_EQ(file.contents(), "other");
    EXPECT_FALSE(file.refresh()) << "settled and unchanged in the new root";
}

// The kernel's stat and its change notifications, counting the stats taken.
class CountingStats final : public StatSource {
public:
    mutable int stats = 0;

    std::optional<FileSnapshot> ofPath(const std::filesystem::path& path) const override {
        ++stats;
        return kernel().ofPath(path);
    }
    std::optional<FileSnapshot> ofDescriptor(int fd) const override {
        ++stats;
        return kernel().ofDescriptor(fd);
    }
    std::int64_t nowNs() const override { return kernel().nowNs(); }
    std::unique_ptr<FileChangeWatch> watch(const std::filesystem::path& root,
                                           const std::filesystem::path& file) const override {
        return kernel().watch(root, file);
    }
};

// What another process does to the file: plain writes, which this process's own writers do not see.
void writeOutside(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each read runs in a run-loop event of its own, as SpringBoard's reads do.
bool refreshInAnEvent(WatchedFile& file) {
    bool changed = false;
    RunLoop::main().scheduleAfter(0, [&] { changed = file.refresh(); });
    RunLoop::main().runPending();
    return changed;
}

TEST(WatchedFileNotified, AnUnchangedFileIsAnsweredWithoutAStat) {
    DeviceRoot root;
    CountingStats stats;
    WatchedFile file(watchedPath, 1024, stats);
    root.writeBytes(watchedPath, "first");
    ASSERT_TRUE(refreshInAnEvent(file));
    const int statsOfTheRead = stats.stats;
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(refreshInAnEvent(file));
    EXPECT_EQ(stats.stats, statsOfTheRead);

    writeOutside(root.hostPath(watchedPath), "other");
    EXPECT_TRUE(refreshInAnEvent(file)) << "a same-size rewrite right after the read";
    EXPECT_EQ(file.contents(), "other");
}

// This process's own write is there for a read later in the same event; the kernel's queue is read again.
TEST(WatchedFileNotified, AWriteOfThisProcessIsSeenWithinTheSameEvent) {
    DeviceRoot root;
    WatchedFile file(watchedPath, 1024);
    root.writeBytes(watchedPath, "first");
    std::optional<std::string> before, after;
    RunLoop::main().scheduleAfter(0, [&] {
        file.refresh();
        before = file.contents();
        DeviceFileSystem::current()->writeFileAtomically(watchedPath, "other");
        file.refresh();
        after = file.contents();
    });
    RunLoop::main().runPending();
    EXPECT_EQ(before, "first");
    EXPECT_EQ(after, "other");
}

// Files of one folder share the kernel's watch of it. Once the folder is replaced, a file watched again, or
// watched for the first time before the replacement was told, hears of the new folder, not the old one.
TEST(WatchedFileNotified, FilesOfAReplacedFolderHearOfTheNewOne) {
    DeviceRoot root;
    const std::string otherPath = "/var/mobile/Library/Preferences/other.plist";
    const fs::path preferences = root.hostPath("/var/mobile/Library/Preferences");
    const fs::path replacement = root.hostPath("/var/mobile/Library/New");
    writeOutside(root.hostPath(watchedPath), "first");
    writeOutside(root.hostPath(otherPath), "first");
    WatchedFile watched(watchedPath, 1024);
    ASSERT_TRUE(refreshInAnEvent(watched));

    writeOutside(replacement / "watched.plist", "second");
    writeOutside(replacement / "other.plist", "second");
    fs::rename(preferences, root.hostPath("/var/mobile/Library/Old"));
    fs::rename(replacement, preferences);
    WatchedFile other(otherPath, 1024);
    ASSERT_TRUE(refreshInAnEvent(other));
    ASSERT_TRUE(refreshInAnEvent(watched));
    EXPECT_EQ(watched.contents(), "second");
    refreshInAnEvent(other);

    writeOutside(root.hostPath(watchedPath), "third");
    writeOutside(root.hostPath(otherPath), "third");
    EXPECT_TRUE(refreshInAnEvent(watched));
    EXPECT_EQ(watched.contents(), "third");
    EXPECT_TRUE(refreshInAnEvent(other));
    EXPECT_EQ(other.contents(), "third");
}

struct ChangeCase {
    const char* name;
    std::function<void(const DeviceRoot&)> setUp;
    std::function<void(const DeviceRoot&)> change;
    std::optional<std::string> after;
};

class WatchedFileChangeTest : public testing::TestWithParam<ChangeCase> {};

fs::path preferences(const DeviceRoot& root) {
    return root.hostPath("/var/mobile/Library/Preferences");
}

void expectSeenAtTheNextEvent(const ChangeCase& change) {
    DeviceRoot root;
    change.setUp(root);
    WatchedFile file(watchedPath, 1024);
    refreshInAnEvent(file);
    const std::optional<std::string> before = file.contents();
    ASSERT_NE(before, change.after);
    change.change(root);
    EXPECT_TRUE(refreshInAnEvent(file));
    EXPECT_EQ(file.contents(), change.after);
    EXPECT_FALSE(refreshInAnEvent(file));
}

// Whatever happens to the file or a folder on its path, the next event's read has the new state.
TEST_P(WatchedFileChangeTest, IsSeenAtTheNextEvent) {
    expectSeenAtTheNextEvent(GetParam());
}

// Where io_uring is forbidden, the kernel's queue is read at every event instead, with the same result.
TEST_P(WatchedFileChangeTest, IsSeenAtTheNextEventWithoutIoUring) {
    EXPECT_EXIT(
        {
            forbidIoUring();
            expectSeenAtTheNextEvent(GetParam());
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

void writeFirst(const DeviceRoot& root) {
    writeOutside(root.hostPath(watchedPath), "first");
}

// The preferences folder is a link to another folder of the device.
void linkTheFolder(const DeviceRoot& root) {
    writeOutside(root.hostPath("/var/mobile/Elsewhere/watched.plist"), "first");
    fs::create_directories(preferences(root).parent_path());
    fs::create_directory_symlink("../Elsewhere", preferences(root));
}

INSTANTIATE_TEST_SUITE_P(
    WatchedFile, WatchedFileChangeTest,
    testing::Values(
        ChangeCase{"rewritten in place", writeFirst,
                   [](const DeviceRoot& root) { writeOutside(root.hostPath(watchedPath), "other"); },
                   "other"},
        ChangeCase{"replaced by a rename", writeFirst,
                   [](const DeviceRoot& root) {
                       writeOutside(preferences(root) / "new", "other");
                       fs::rename(preferences(root) / "new", root.hostPath(watchedPath));
                   },
                   "other"},
        ChangeCase{"removed", writeFirst,
                   [](const DeviceRoot& root) { fs::remove(root.hostPath(watchedPath)); }, std::nullopt},
        ChangeCase{"made unreadable", writeFirst,
                   [](const DeviceRoot& root) {
                       fs::permissions(root.hostPath(watchedPath), fs::perms::owner_read,
                                       fs::perm_options::remove);
                   },
                   std::nullopt},
        ChangeCase{"its folder replaced by another", writeFirst,
                   [](const DeviceRoot& root) {
                       writeOutside(root.hostPath("/var/mobile/Library/Other/watched.plist"), "other");
                       fs::rename(preferences(root), root.hostPath("/var/mobile/Library/Old"));
                       fs::rename(root.hostPath("/var/mobile/Library/Other"), preferences(root));
                   },
                   "other"},
        ChangeCase{"a folder above replaced by another", writeFirst,
                   [](const DeviceRoot& root) {
                       writeOutside(root.hostPath("/var/other/Library/Preferences/watched.plist"), "other");
                       fs::rename(root.hostPath("/var/mobile"), root.hostPath("/var/old"));
                       fs::rename(root.hostPath("/var/other"), root.hostPath("/var/mobile"));
                   },
                   "other"},
        ChangeCase{"created with its folders", [](const DeviceRoot&) {}, writeFirst, "first"},
        ChangeCase{"reached through a linked folder that is linked elsewhere", linkTheFolder,
                   [](const DeviceRoot& root) {
                       writeOutside(root.hostPath("/var/mobile/Other/watched.plist"), "other");
                       fs::remove(preferences(root));
                       fs::create_directory_symlink("../Other", preferences(root));
                   },
                   "other"}),
    NamedCase());

} // namespace
