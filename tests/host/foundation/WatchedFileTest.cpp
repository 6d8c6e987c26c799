#include "host/foundation/WatchedFile.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/StatSource.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
