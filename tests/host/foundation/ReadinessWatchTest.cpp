#include "host/foundation/ReadinessWatch.h"

#include "host/foundation/FileDescriptor.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/ForbidIoUring.h"
#include "tests/support/TestNames.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A folder watched through an inotify queue of its own, as the settings file's folder is.
class WatchedFolder {
public:
    WatchedFolder() : m_queue(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(m_queue.get(), m_root.path().c_str(), IN_MODIFY | IN_CLOSE_WRITE);
    }
    int queue() const { return m_queue.get(); }
    // A write into a file of the folder; its events are queued when it returns. (Appended: a truncating
    // rewrite makes ext4 flush at the close.)
    void write() const { std::ofstream(m_root.path() / "file", std::ios::app) << "bytes"; }
    // Reads the queue until it has nothing more; whether it had anything.
    bool drain() const {
        alignas(inotify_event) std::array<char, 4096> buffer;
        bool any = false;
        while (::read(m_queue.get(), buffer.data(), buffer.size()) > 0)
            any = true;
        return any;
    }

private:
    DeviceRoot m_root;
    FileDescriptor m_queue;
};

// Writes into the folder and returns once the write is done, as the reader learns it by some means.
class Writer {
public:
    virtual ~Writer() = default;
    virtual void writeAndWait() = 0;
};

class ThisThread final : public Writer {
public:
    explicit ThisThread(const WatchedFolder& folder) : m_folder(folder) {}
    void writeAndWait() override { m_folder.write(); }

private:
    const WatchedFolder& m_folder;
};

// The reader learns of the write through a plain atomic: it makes no system call between the write and
// its look, so nothing the kernel does at a system call's return can have posted the completion.
class AnotherThread final : public Writer {
public:
    explicit AnotherThread(const WatchedFolder& folder)
        : m_thread([this, &folder] {
              for (int done = 0;; ++done) {
                  while (m_asked.load(std::memory_order_acquire) == done)
                      std::this_thread::yield();
                  if (m_asked.load(std::memory_order_acquire) < 0)
                      return;
                  folder.write();
                  m_written.store(done + 1, std::memory_order_release);
              }
          }) {}
    ~AnotherThread() override {
        m_asked.store(-1, std::memory_order_release);
        m_thread.join();
    }
    void writeAndWait() override {
        const int wanted = m_asked.load(std::memory_order_relaxed) + 1;
        m_asked.store(wanted, std::memory_order_release);
        // Spins without a system call for as long as a write takes on a busy machine before it yields.
        for (long spins = 0; m_written.load(std::memory_order_acquire) != wanted; ++spins) {
            if (spins > 10'000'000)
                std::this_thread::yield();
        }
    }

private:
    std::atomic<int> m_asked{0};
    std::atomic<int> m_written{0};
    std::thread m_thread;
};

// Asked through a socket, it answers through it once its write is done.
class AnotherProcess final : public Writer {
public:
    explicit AnotherProcess(const WatchedFolder& folder) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            std::abort();
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ends[0]);
            char byte;
            while (::read(ends[1], &byte, 1) == 1) {
                folder.write();
                if (::write(ends[1], &byte, 1) != 1)
                    break;
            }
            std::_Exit(0);
        }
        ::close(ends[1]);
        m_socket = FileDescriptor(ends[0]);
    }
    ~AnotherProcess() override {
        m_socket.close();
        ::waitpid(m_child, nullptr, 0);
    }
    void writeAndWait() override {
        char byte = 'w';
        ASSERT_EQ(::write(m_socket.get(), &byte, 1), 1);
        ASSERT_EQ(::read(m_socket.get(), &byte, 1), 1);
    }

private:
    pid_t m_child = -1;
    FileDescriptor m_socket;
};

struct WriterCase {
    const char* name;
    std::function<std::unique_ptr<Writer>(const WatchedFolder&)> start;
};

class ReadinessWatchWriterTest : public testing::TestWithParam<WriterCase> {};

TEST_P(ReadinessWatchWriterTest, EveryWriteIsSeenAtTheNextLookAndAQuietQueueIsNot) {
    WatchedFolder folder;
    ReadinessWatch watch(folder.queue());
    if (!watch.looksWithoutASystemCall())
        GTEST_SKIP() << "io_uring cannot be had here; every look answers yes";
    std::unique_ptr<Writer> writer = GetParam().start(folder);
    for (int write = 0; write < 300; ++write) {
        ASSERT_FALSE(watch.mayBeReadable()) << "before write " << write;
        writer->writeAndWait();
        // Looked at again and again until it is read, so that some look straddles the moment this thread
        // posts the completion on its way out of the kernel (a timer tick will do).
        for (int look = 0; look < 100'000; ++look)
            ASSERT_TRUE(watch.mayBeReadable()) << "write " << write << ", look " << look;
        ASSERT_TRUE(folder.drain());
        watch.rearm();
    }
}

template <typename Kind> std::unique_ptr<Writer> startWriter(const WatchedFolder& folder) {
    return std::make_unique<Kind>(folder);
}

INSTANTIATE_TEST_SUITE_P(ReadinessWatch, ReadinessWatchWriterTest,
                         testing::Values(WriterCase{"this thread", startWriter<ThisThread>},
                                         WriterCase{"another thread", startWriter<AnotherThread>},
                                         WriterCase{"another process", startWriter<AnotherProcess>}),
                         NamedCase());

// A write between the reads and the new poll is not lost: the poll finds the queue readable at once.
TEST(ReadinessWatch, AWriteJustBeforeTheRearmIsSeen) {
    WatchedFolder folder;
    ReadinessWatch watch(folder.queue());
    folder.write();
    ASSERT_TRUE(watch.mayBeReadable());
    ASSERT_TRUE(folder.drain());
    folder.write();
    watch.rearm();
    EXPECT_TRUE(watch.mayBeReadable());
    EXPECT_TRUE(folder.drain());
}

TEST(ReadinessWatch, WhereIoUringIsForbiddenEveryLookAnswersYes) {
    EXPECT_EXIT(
        {
            forbidIoUring();
            WatchedFolder folder;
            ReadinessWatch watch(folder.queue());
            const bool fallback = !watch.looksWithoutASystemCall() && watch.mayBeReadable();
            watch.rearm();
            std::_Exit(fallback && watch.mayBeReadable() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
