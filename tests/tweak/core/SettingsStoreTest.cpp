#include "tweak/core/SettingsStore.h"

#include "tests/support/DeviceRoot.h"
#include "tweak/core/Identifiers.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The store keeps what it parsed while the file provably has not changed; every test here changes the
// file in a way that leaves as little trace as possible and expects the new value at the next question.
class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return root.hostPath(SettingsPath); }
    // A settings file whose size does not depend on the word: every rewrite below keeps the size.
    static std::string plistWith(const std::string& word) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>where</key>"
               "<string>" +
               word + "</string></dict></plist>\n";
    }
    std::string where() { return settingsStore::stringValue("where").value_or("<absent>"); }
    void writeInPlace(const std::string& word) const {
        std::ofstream(file(), std::ios::trunc) << plistWith(word);
    }
    void writeAtomically(const std::string& word) const {
        const std::filesystem::path temporary = file().string() + ".new";
        std::ofstream(temporary) << plistWith(word);
        std::filesystem::rename(temporary, file());
    }
    timespec modificationTime() const {
        struct stat info {};
        stat(file().c_str(), &info);
        return info.st_mtim;
    }
    void putBackModificationTime(timespec mtime) const {
        const timespec times[2] = {mtime, mtime};
        utimensat(AT_FDCWD, file().c_str(), times, 0);
    }

    DeviceRoot root;
};

} // namespace

TEST_F(SettingsStoreTest, ManySameSizeWritesWithinOneTimestampTickAreEachSeen) {
    root.writeBytes(SettingsPath, plistWith("aaaa"));
    const timespec mtime = modificationTime();
    for (int i = 0; i < 200; ++i) {
        const std::string word = i % 2 ? "aaaa" : "bbbb";
        if (i % 3)
            writeInPlace(word);
        else
            writeAtomically(word);
        putBackModificationTime(mtime);
        ASSERT_EQ(where(), word) << "write " << i;
    }
}

TEST_F(SettingsStoreTest, AnUnchangedFileHandsOutOneSharedDictionary) {
    root.writeBytes(SettingsPath, plistWith("lock"));
    auto first = settingsStore::read();
    ASSERT_TRUE(first);
    EXPECT_EQ(settingsStore::read(), first);
    writeAtomically("open");
    EXPECT_NE(settingsStore::read(), first);
    EXPECT_EQ(*first->find("where")->asString(), "lock") << "a dictionary handed out stays as it was";
}

TEST_F(SettingsStoreTest, AFileThatAppearsOrGoesIsSeen) {
    EXPECT_EQ(where(), "<absent>");
    root.writeBytes(SettingsPath, plistWith("here"));
    EXPECT_EQ(where(), "here");
    std::filesystem::remove(file());
    EXPECT_EQ(where(), "<absent>");
    root.writeBytes(SettingsPath, "not a property list");
    EXPECT_EQ(where(), "<absent>");
    writeInPlace("back");
    EXPECT_EQ(where(), "back");
}

TEST_F(SettingsStoreTest, AnotherDeviceRootIsAnotherFile) {
    root.writeBytes(SettingsPath, plistWith("this"));
    EXPECT_EQ(where(), "this");
    DeviceRoot other;
    other.writeBytes(SettingsPath, plistWith("that"));
    EXPECT_EQ(where(), "that");
}

// A file whose last change is old enough is trusted on its stat alone: a later change must still show,
// however little of it the stat shows (same size, same inode or not, modification time put back).
class SettledSettingsFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettledSettingsFileTest, ASameSizeRewriteWithTheOldModificationTimeIsSeen) {
    root.writeBytes(SettingsPath, plistWith("aaaa"));
    const timespec mtime = modificationTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(where(), "aaaa");
    ASSERT_EQ(where(), "aaaa") << "answered from the kept dictionary";
    if (GetParam())
        writeAtomically("bbbb");
    else
        writeInPlace("bbbb");
    putBackModificationTime(mtime);
    EXPECT_EQ(where(), "bbbb");
}

INSTANTIATE_TEST_SUITE_P(Writes, SettledSettingsFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Atomic" : "InPlace";
                         });

// Another program rewrites the file in place (truncate, then write); a read that catches it halfway, with
// the file empty, is read again instead of answering "no file".
TEST_F(SettingsStoreTest, AFileCaughtHalfwayThroughARewriteIsReadAgain) {
    root.writeBytes(SettingsPath, plistWith("aaaa"));
    ASSERT_EQ(where(), "aaaa");
    std::filesystem::resize_file(file(), 0);
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ofstream(file(), std::ios::in | std::ios::out) << plistWith("bbbb");
    });
    EXPECT_EQ(where(), "bbbb");
    writer.join();
}

TEST_F(SettingsStoreTest, AFileThatStaysDamagedReadsAsAbsentWithinASecond) {
    root.writeBytes(SettingsPath, plistWith("aaaa"));
    ASSERT_EQ(where(), "aaaa");
    std::filesystem::resize_file(file(), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(where(), "<absent>");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(where(), "<absent>") << "the same damaged file is not read again and again";
}

TEST_F(SettingsStoreTest, WritesByAnotherProcessAreSeen) {
    root.writeBytes(SettingsPath, plistWith("aaaa"));
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (int i = 0; i < 200; ++i) {
            const std::string text = plistWith(i % 2 ? "aaaa" : "bbbb");
            int fd = open(file().c_str(), O_WRONLY | O_TRUNC);
            if (fd < 0 || write(fd, text.data(), text.size()) != ssize_t(text.size()))
                _exit(1);
            close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(writer, &status, WNOHANG) == 0) {
        const std::string word = where();
        ASSERT_TRUE(word == "aaaa" || word == "bbbb" || word == "<absent>") << word;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(where(), "aaaa") << "the last write";
}
