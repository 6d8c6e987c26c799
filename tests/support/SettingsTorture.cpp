/*
 * Races forked writers against reads and writes of the parent process on one settings file.
 * Torture::run writes generation 0, then each interleave() forks a writer that stores rising
 * generations and reports them through a pipe, while the parent reads until a random deadline,
 * kills the writer and compares the file with the reports. The generation number ties this
 * together: it determines the payload, m_floor is the lowest one a read may return, and
 * m_nextGeneration starts the next writer above those already seen.
 */
#include "tests/support/SettingsTorture.h"

#include "host/foundation/DeviceFileSystem.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/SettingsStore.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The pipe is drained only after the writer is dead, so the reports have to fit in it: 2000 of 8
// bytes are 16000, well under Linux's default capacity of 65536. A writer that gets through them
// all exits by itself and does not count as a kill.
constexpr int maxWritesPerWriter = 2000;

// Each generation's payload has its own length and letter, so a partial file cannot pass for a whole one.
std::string payload(std::int64_t generation) {
    // Generation 1 gives 7920 letters b; generation 8 gives 63352 % 60000 + 1 = 3353 letters i.
    auto length = std::size_t(generation * 7919 % 60000 + 1);
    return std::string(length, char('a' + generation % 26));
}

[[noreturn]] void runWriter(std::int64_t firstGeneration, int report, pid_t parent) {
    for (std::int64_t generation = firstGeneration; generation < firstGeneration + maxWritesPerWriter;
         ++generation) {
        // An orphan gets a new parent, so a writer stops by itself when the test process dies
        // before killing it.
        if (getppid() != parent)
            break;
        ErrorOr<void> written = settingsStore::update([&](PlistDictionary& settings) {
            settings.set("generation", PlistValue::integer(generation));
            settings.set("payload", PlistValue::string(payload(generation)));
        });
        // The report follows the finished update, so a kill between the two leaves a generation in
        // the file that was not reported. A failed update is not reported either, and the loop
        // goes on with the next generation.
        if (written && write(report, &generation, sizeof generation) != sizeof generation)
            break;
    }
    // _exit skips the exit handlers and the stdio buffers that the child inherited from the test
    // process.
    _exit(0);
}

class Torture {
public:
    explicit Torture(std::uint32_t seed) : m_random(seed) {}

    TortureFigures run(int interleavings) {
        settingsStore::update([](PlistDictionary& settings) {
            settings.set("generation", PlistValue::integer(0));
            settings.set("payload", PlistValue::string(payload(0)));
        });
        for (int i = 0; i < interleavings && m_figures.problems.size() < 5; ++i)
            interleave();
        countLeftovers();
        return m_figures;
    }

private:
    void problem(std::string text) {
        // The count goes on after the list of texts is full; five texts also end the loop in
        // run().
        ++m_figures.tornReads;
        if (m_figures.problems.size() < 5)
            m_figures.problems.push_back(std::move(text));
    }

    // One read as SpringBoard reads; answers the generation, or -1 for a read that was not whole.
    std::int64_t readAsSpringBoard() {
        ++m_figures.reads;
        std::shared_ptr<const PlistDictionary> settings = settingsStore::read();
        const PlistValue* generation = settings ? settings->find("generation") : nullptr;
        const PlistValue* text = settings ? settings->find("payload") : nullptr;
        if (!generation || !generation->asInteger() || !text || !text->asString()) {
            problem("a read found no whole settings file");
            return -1;
        }
        // The payload is worked out again from the generation read, so a mix of two writes shows
        // up as a mismatch.
        if (*text->asString() != payload(*generation->asInteger())) {
            problem("generation " + std::to_string(*generation->asInteger()) +
                    " came with another's payload");
            return -1;
        }
        return *generation->asInteger();
    }

    void readInOrder() {
        std::int64_t generation = readAsSpringBoard();
        if (generation < 0)
            return;
        // With a floor of 12, a read of 15 raises it to 15, and a later read of 14 is a problem. A
        // problem does not lower the floor.
        if (generation < m_floor)
            problem("a read went back from generation " + std::to_string(m_floor) + " to " +
                    std::to_string(generation));
        m_floor = std::max(m_floor, generation);
    }

    // SpringBoard's one write, at launch; afterwards the file holds what it read, with its key.
    void launchWrite() {
        ++m_figures.launchWrites;
        std::int64_t wrote = -1;
        // The generation is picked up inside the update because it is the one this write puts back
        // into the file; a separate read beforehand could see an older one.
        ErrorOr<void> written = settingsStore::update([&](PlistDictionary& settings) {
            const PlistValue* generation = settings.find("generation");
            wrote = generation && generation->asInteger() ? *generation->asInteger() : -1;
            settings.set("hasTouchID", PlistValue::string("1"));
        });
        if (!written || wrote < 0) {
            problem("the launch write failed or read no whole file");
            return;
        }
        m_floor = wrote;
    }

    void interleave() {
        ++m_figures.interleavings;
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) {
            problem("no pipe");
            return;
        }
        std::int64_t first = m_nextGeneration;
        // Taken before the fork, so the child compares against the right process even if the
        // parent dies at once.
        pid_t parent = getpid();
        pid_t writer = fork();
        if (writer == 0) {
            close(report[0]);
            runWriter(first, report[1], parent);
        }
        // While the parent held its own copy of the write end, drainReports would wait forever for
        // the end of the pipe.
        close(report[1]);
        // The delay is 0 to 3999 microseconds, so the kill may come before the writer's first
        // write or in the middle of a later one.
        auto killAt = Clock::now() + std::chrono::microseconds(m_random() % 4000);
        bool launchWriteDuring = m_random() % 4 == 0;
        while (Clock::now() < killAt) {
            readInOrder();
            // One interleaving in four is picked for a launch write, which then starts on a random
            // pass of the loop, at most once, and not at all if the deadline comes first.
            if (launchWriteDuring && m_random() % 8 == 0) {
                launchWrite();
                launchWriteDuring = false;
            }
        }
        kill(writer, SIGKILL);
        int status = 0;
        // Once the writer is reaped, neither the file nor the pipe can change under the checks
        // below; reports already in the pipe stay readable.
        waitpid(writer, &status, 0);
        if (WIFSIGNALED(status))
            ++m_figures.kills;
        std::int64_t lastReported = drainReports(report[0]);
        close(report[0]);
        afterTheKill(lastReported);
    }

    std::int64_t drainReports(int report) {
        std::int64_t generation = -1;
        std::int64_t last = -1;
        // Ends at the end of the pipe; -1 is left when the writer died before its first report.
        while (read(report, &generation, sizeof generation) == sizeof generation) {
            last = generation;
            ++m_figures.writerWrites;
        }
        return last;
    }

    // The writer's last reported write is in the file, or the one after it that it did not live to
    // report; the reader's write then wins; the next writer starts past both.
    void afterTheKill(std::int64_t lastReported) {
        std::int64_t inFile = readAsSpringBoard();
        if (inFile < 0)
            return;
        if (lastReported >= 0 && inFile < m_floor)
            problem("after the kill the file went back to generation " + std::to_string(inFile));
        // If 7 was reported last, the file may hold 7, or 8 if the kill came before the report. It
        // may also hold m_floor, the generation a launch write during the race put back.
        if (lastReported >= 0 && inFile != lastReported && inFile != lastReported + 1 && inFile != m_floor)
            problem("after the kill the file holds generation " + std::to_string(inFile) +
                    ", not the last whole write " + std::to_string(lastReported));
        launchWrite();
        std::shared_ptr<const PlistDictionary> settings = settingsStore::read();
        const PlistValue* key = settings ? settings->find("hasTouchID") : nullptr;
        // No writer is alive here, so the launch write has to leave its key in the file and the
        // generation unchanged.
        if (!key || readAsSpringBoard() != inFile)
            problem("the reader's later write did not win");
        m_floor = inFile;
        // With 8 in the file and 7 reported the next writer starts at 9; with 5 put back by the
        // reader and 7 reported, at 8.
        m_nextGeneration = std::max(inFile, lastReported) + 1;
    }

    // Killed writers leave their temporary files; a copy kept aside as unreadable would mean that some
    // read inside a write found no whole file.
    void countLeftovers() {
        auto folder = DeviceFileSystem::current()->hostPath("/var/mobile/Library/Preferences");
        for (const auto& entry : fs::directory_iterator(*folder)) {
            std::string name = entry.path().filename().string();
            if (name.find(".unreadable") != std::string::npos)
                problem("a write kept " + name + " aside");
            else if (name != SettingsDomain + ".plist")
                ++m_figures.leftoverTemporaries;
        }
    }

    std::mt19937 m_random;
    TortureFigures m_figures;
    std::int64_t m_floor = 0;
    std::int64_t m_nextGeneration = 1;
};

} // namespace

TortureFigures tortureSettings(int interleavings, std::uint32_t seed) {
    // The folder has to exist by the end of the run, since the directory iterator in
    // countLeftovers throws on a missing one.
    DeviceFileSystem::current()->createDirectories("/var/mobile/Library/Preferences");
    return Torture(seed).run(interleavings);
}
