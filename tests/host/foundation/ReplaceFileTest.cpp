/*
 * Checks that replaceFile puts a complete new file in place of an old one, or fails and leaves the
 * folder as it was. The tests work on real files in a folder of their own, read the outcome as
 * error text, where an empty text means success, and then compare the folder's full listing, which
 * also shows up a temporary file left behind.
 */
#include "host/foundation/ReplaceFile.h"

#include "tests/support/ErrorText.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder to work in. The process id in its name keeps test processes that
// run at the same time apart, and TearDown removes it with all it holds.
class ReplaceFileTest : public ::testing::Test {
protected:
    fs::path m_folder = fs::temp_directory_path() / ("trivela-replace-" + std::to_string(getpid()));

    void SetUp() override { fs::create_directories(m_folder); }
    void TearDown() override { fs::remove_all(m_folder); }

    // A file that cannot be opened reads as empty text, so compare with text that is not empty to
    // prove that the file is there.
    std::string contents(const fs::path& path) const {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void put(const fs::path& path, const std::string& text) const { std::ofstream(path) << text; }
    // Sorted, because a directory iterator promises no order; expected lists must be written in
    // byte order. Hidden files are listed too.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

} // namespace

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOne) {
    const fs::path target = m_folder / "index.html";
    EXPECT_EQ(errorText(replaceFile::withBytes(target, "first")), "");
    EXPECT_EQ(contents(target), "first");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644)) << "whatever the umask";
    EXPECT_EQ(errorText(replaceFile::withBytes(target, "second")), "");
    EXPECT_EQ(contents(target), "second");
    EXPECT_EQ(names(), std::vector<std::string>{"index.html"});
}

// A write once went through whatever stood at the target: a link planted there, or a device node.
TEST_F(ReplaceFileTest, RefusesATargetThatIsNotARegularFile) {
    const fs::path victim = m_folder / "victim";
    put(victim, "precious");
    fs::create_symlink(victim, m_folder / "link");
    // Opening a FIFO for writing blocks until a reader comes, so code that opened the target
    // before checking it would hang here.
    ASSERT_EQ(mkfifo((m_folder / "fifo").c_str(), 0644), 0);
    fs::create_directory(m_folder / "folder");
    for (const char* name : {"link", "fifo", "folder"}) {
        EXPECT_EQ(errorText(replaceFile::withBytes(m_folder / name, "planted")),
                  "it exists and is not a regular file")
            << name;
    }
    // The link's target must be untouched and the link still a link: neither writing through it
    // nor renaming over it is allowed.
    EXPECT_EQ(contents(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(m_folder / "link"));
    EXPECT_TRUE(fs::is_fifo(m_folder / "fifo"));
    EXPECT_EQ(names(), (std::vector<std::string>{"fifo", "folder", "link", "victim"}));
}

TEST_F(ReplaceFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const fs::path target = m_folder / "shot.png";
    put(target, "old");
    EXPECT_EQ(errorText(replaceFile::with(target,
                                          [](std::FILE* file) -> ErrorOr<void> {
                                              // Some bytes are already written when the callback
                                              // fails, so the old contents survive only if they
                                              // went somewhere other than the target.
                                              std::fputs("half", file);
                                              return Error{"the encoder failed"};
                                          })),
              "the encoder failed");
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"shot.png"});
    EXPECT_NE(errorText(replaceFile::withBytes(m_folder / "missing" / "shot.png", "x")), "");
}

// Killed writers left their temporary files behind for good; one still writing must keep its own.
TEST_F(ReplaceFileTest, RemovesTemporariesOfDeadWritersOnly) {
    const fs::path target = m_folder / "settings.plist";
    const std::string prefix = replaceFile::temporaryPrefix(target);
    put(m_folder / (prefix + "dead01"), "left by a killed writer");
    put(m_folder / (prefix + "alive1"), "being written");
    put(m_folder / (prefix + "toolongname"), "not of our pattern");
    put(m_folder / ".other.plist.dead02", "another file's");
    // An flock lock belongs to the open file, not to the process, so this descriptor can stand in
    // for another live writer. It has to stay open until withBytes has returned, as closing it
    // drops the lock.
    int live = open((m_folder / (prefix + "alive1")).c_str(), O_RDONLY);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    EXPECT_EQ(errorText(replaceFile::withBytes(target, "new")), "");
    close(live);
    // Of the four files planted, only the unlocked one whose suffix has the right length is gone.
    EXPECT_EQ(names(), (std::vector<std::string>{".other.plist.dead02", prefix + "alive1",
                                                 prefix + "toolongname", "settings.plist"}));
}
