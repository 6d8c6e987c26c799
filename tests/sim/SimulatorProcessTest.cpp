/*
 * Runs trivela-sim as a real child process and checks how it ends: by a signal, or on a script
 * that cannot be read. Each child gets its own folder through TMPDIR, so the entries counted there
 * tell whether a device root exists. The signal test depends on its order: the root must appear
 * before the signal is sent, and the child must be reaped before the folder is counted again.
 */
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

extern char** environ;

namespace {

fs::path simulatorCommand() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "trivela-sim";
}

// trivela-sim as a child of this test, in a temporary folder of its own, its standard input a pipe
// that the test holds open.
class SimulatorProcess {
public:
    explicit SimulatorProcess(const std::vector<std::string>& arguments) {
        std::string pattern = (fs::temp_directory_path() / "trivela-tmpdir-XXXXXX").string();
        m_temporaryFolder = mkdtemp(pattern.data());
        int input[2];
        EXPECT_EQ(pipe(input), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        // The child must not keep the write end: with a copy of its own open, it would never see
        // the end of its input when the destructor closes m_input.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string command = simulatorCommand().string();
        std::vector<std::string> words{command};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        // argv points into the strings of `words`, so `words` must not grow once the loop above
        // has run. posix_spawn finds the end of both arrays by their null pointer.
        argv.push_back(nullptr);
        std::string tmpdir = "TMPDIR=" + m_temporaryFolder.string();
        std::vector<char*> env{tmpdir.data()};
        // The inherited TMPDIR is left out, so that the child's environment holds just the one
        // naming its own folder.
        for (char** variable = environ; *variable; ++variable) {
            if (std::string_view(*variable).substr(0, 7) != "TMPDIR=")
                env.push_back(*variable);
        }
        env.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&m_pid, command.c_str(), &actions, nullptr, argv.data(), env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        m_input = input[1];
    }
    ~SimulatorProcess() {
        // Closing the pipe comes first: it ends the input of a child still reading its script,
        // which could otherwise keep wait() blocked.
        close(m_input);
        if (m_pid > 0)
            wait();
        fs::remove_all(m_temporaryFolder);
    }

    std::size_t temporaryEntries() const {
        auto entries = fs::directory_iterator(m_temporaryFolder);
        return std::size_t(std::distance(fs::begin(entries), fs::end(entries)));
    }
    // Waits up to ten seconds of wall time for the device root to appear.
    bool waitForTheRoot() const {
        for (int i = 0; i < 1000 && temporaryEntries() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return temporaryEntries() > 0;
    }
    void signal(int number) const { kill(m_pid, number); }
    int wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        // Zero marks the child as reaped, so the destructor does not wait for it a second time.
        m_pid = 0;
        return status;
    }

private:
    fs::path m_temporaryFolder;
    pid_t m_pid = 0;
    int m_input = -1;
};

class EndingSignal : public ::testing::TestWithParam<int> {};

// A run ended by a signal skipped every destructor and left its device root in the temporary folder.
TEST_P(EndingSignal, RemovesTheTemporaryDeviceRoot) {
    SimulatorProcess simulator({"run", "-"});
    ASSERT_TRUE(simulator.waitForTheRoot());
    simulator.signal(GetParam());
    int status = simulator.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // The child has to catch the signal and exit by itself, with 128 plus the number: SIGINT is 2
    // and gives 130, SIGTERM is 15 and gives 143.
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam());
    EXPECT_EQ(simulator.temporaryEntries(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// `trivela-sim run DIR` once read the folder as an empty script and answered success.
TEST(SimulatorCommand, AFolderAsTheScriptIsAnError) {
    SimulatorProcess simulator({"run", fs::temp_directory_path().string()});
    int status = simulator.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(simulator.temporaryEntries(), 0u) << "no device root is made for a script that cannot be read";
}

} // namespace
