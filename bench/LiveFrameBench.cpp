// What one live frame costs while the panel animates, split into drawing (the device processes render and
// the supervisor composites), encoding (JPEG) and sending (one multipart part over loopback TCP), the
// frame rate that the page receives from the live server end to end, how old each frame is when it reaches
// the tab and the CPU the device spends on it, how soon a change reaches a tab, and how long Ctrl-C takes to
// end `trivela-sim serve` with a tab open.
#include "bench/BenchCores.h"
#include "sim/BuildPaths.h"
#include "sim/supervisor/Supervisor.h"
#include "sim/web/FrameEncoder.h"
#include "sim/web/LiveDevice.h"
#include "sim/web/LiveServer.h"
#include "tests/support/LiveViewer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <pthread.h>
#include <regex>
#include <sched.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

constexpr double frameTime = 1.0 / 60;

// The panel grows for about this long after a tap, then shrinks again at the next tap.
constexpr int framesPerToggle = 30;

struct AnimatingPanel {
    std::ostringstream output;
    Supervisor supervisor{{buildPaths::simulator(), std::nullopt}, output};
    int frames = 0;

    AnimatingPanel() {
        benchCores::useGiven(); // the live device is several processes by design
        for (const char* line : {"boot", "settings {\"enable\": true}", "wait 1.5"})
            supervisor.runLine(line);
    }
    // The next frame's device time; the panel opens or closes every framesPerToggle frames.
    void step() {
        if (frames++ % framesPerToggle == 0)
            supervisor.runLine("tap-item");
        supervisor.advanceBy(frameTime);
    }
};

void BM_LiveFrameDrawing(benchmark::State& state) {
    AnimatingPanel panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.step();
        state.ResumeTiming();
        Surface frame = panel.supervisor.frame(1);
        benchmark::DoNotOptimize(frame.get());
    }
}
BENCHMARK(BM_LiveFrameDrawing)->Unit(benchmark::kMillisecond);

void BM_LiveFrameEncoding(benchmark::State& state) {
    AnimatingPanel panel;
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.step();
        Surface frame = panel.supervisor.frame(1);
        state.ResumeTiming();
        std::string jpeg = frameEncoder::jpeg(frame.get());
        bytes += jpeg.size();
    }
    state.counters["bytes_per_frame"] = double(bytes) / double(state.iterations());
}
BENCHMARK(BM_LiveFrameEncoding)->Unit(benchmark::kMillisecond);

// One frame as the live stream sends it, through a loopback TCP connection to a reader.
void BM_LiveFrameSending(benchmark::State& state) {
    AnimatingPanel panel;
    panel.step();
    Surface frame = panel.supervisor.frame(1);
    const std::string jpeg = frameEncoder::jpeg(frame.get());
    const std::string part =
        "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" +
        jpeg + "\r\n";
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    int writer = socket(AF_INET, SOCK_STREAM, 0);
    connect(writer, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int reader = accept(listener, nullptr, nullptr);
    std::atomic<std::size_t> received{0};
    std::thread drain([&] {
        char buffer[1 << 16];
        for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;)
            received += std::size_t(got);
    });
    std::size_t sent = 0;
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < part.size();) {
            ssize_t written = write(writer, part.data() + offset, part.size() - offset);
            if (written <= 0)
                break;
            offset += std::size_t(written);
        }
        sent += part.size();
        while (received < sent)
            std::this_thread::yield();
    }
    close(writer);
    drain.join();
    close(reader);
    close(listener);
}
BENCHMARK(BM_LiveFrameSending)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A live server and one tab of its page watching the stream, as each live row meets it: the tab, a thread
// of its own, notes when each frame reaches it, and the page's requests run scenario lines.
class WatchedServer {
public:
    enum class Tab { Stream, None };

    explicit WatchedServer(Tab tab = Tab::Stream)
        : m_server(options()), m_port(m_server.start()), m_commands("127.0.0.1", m_port) {
        if (tab == Tab::Stream)
            m_tab = std::thread([this, streamPort = m_server.streamPort()] { watch(streamPort); });
        run("wait 1.5");
    }
    ~WatchedServer() {
        m_server.stop();
        if (m_tab.joinable())
            m_tab.join();
    }

    void run(const std::string& line) {
        m_commands.Post("/api/command", nlohmann::json{{"line", line}}.dump(), "application/json");
    }
    long frames() const {
        std::lock_guard lock(m_mutex);
        return long(m_arrivals.size());
    }
    long framesBetween(Clock::time_point from, Clock::time_point to) const {
        std::lock_guard lock(m_mutex);
        return std::upper_bound(m_arrivals.begin(), m_arrivals.end(), to) -
               std::lower_bound(m_arrivals.begin(), m_arrivals.end(), from);
    }
    // When the frame after the first `count` reached the tab, if one does within the timeout.
    std::optional<Clock::time_point> arrivalAfter(long count, Clock::duration timeout) const {
        std::unique_lock lock(m_mutex);
        if (!m_arrived.wait_for(lock, timeout, [&] { return long(m_arrivals.size()) > count; }))
            return std::nullopt;
        return m_arrivals[std::size_t(count)];
    }
    // Until no frame has come for `quiet`, or the timeout has passed; answers whether it went quiet.
    bool stillFor(Clock::duration quiet, Clock::duration timeout) const {
        const Clock::time_point end = Clock::now() + timeout;
        while (Clock::now() < end) {
            const long before = frames();
            std::this_thread::sleep_for(quiet);
            if (frames() == before)
                return true;
        }
        return false;
    }
    // The hashed bytes of each frame that reached the tab between the two times, with its arrival.
    std::vector<std::pair<std::size_t, Clock::time_point>> arrivedBetween(Clock::time_point from,
                                                                          Clock::time_point to) const {
        std::lock_guard lock(m_mutex);
        std::vector<std::pair<std::size_t, Clock::time_point>> found;
        for (std::size_t index = std::size_t(std::lower_bound(m_arrivals.begin(), m_arrivals.end(), from) -
                                             m_arrivals.begin());
             index < m_arrivals.size() && m_arrivals[index] <= to; ++index)
            found.emplace_back(m_arrivedFrames[index], m_arrivals[index]);
        return found;
    }
    pthread_t tabThread() { return m_tab.native_handle(); }
    int port() const { return m_port; }
    LiveDevice& device() { return m_server.device(); }

private:
    static LiveServer::Options options() {
        benchCores::useGiven(); // the live device is several processes by design
        LiveServer::Options options;
        options.program = buildPaths::simulator();
        return options;
    }
    void watch(int streamPort) {
        LiveViewer viewer(streamPort, "http://127.0.0.1:" + std::to_string(m_port));
        while (viewer.open()) {
            if (std::optional<LiveViewer::Message> message = viewer.next(30s); message && message->binary) {
                const Clock::time_point now = Clock::now();
                {
                    std::lock_guard lock(m_mutex);
                    m_arrivals.push_back(now);
                    m_arrivedFrames.push_back(std::hash<std::string>{}(message->data));
                }
                m_arrived.notify_all();
            }
        }
    }

    LiveServer m_server;
    int m_port;
    httplib::Client m_commands;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::vector<Clock::time_point> m_arrivals;
    std::vector<std::size_t> m_arrivedFrames; // each arrival's bytes, hashed
    std::thread m_tab;
};

// The frames per second that the live device draws, and those that reach a tab of the page, while
// the panel opens and closes.
void BM_LiveStreamFrameRate(benchmark::State& state) {
    WatchedServer live;
    for (auto _ : state) {
        const long before = live.frames();
        const std::uint64_t drawnBefore = live.device().framesDrawn();
        const auto start = Clock::now();
        for (int toggle = 0; toggle < 4; ++toggle) {
            live.run("tap-item");
            std::this_thread::sleep_for(500ms);
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Frames that show nothing new (the panel at rest between taps) are drawn but not sent.
        state.counters["frames_sent_per_second"] = double(live.frames() - before) / elapsed;
        state.counters["frames_drawn_per_second"] =
            double(live.device().framesDrawn() - drawnBefore) / elapsed;
    }
    LiveDevice::FrameCost cost = live.device().lastFrameCost();
    state.counters["last_drawing_ms"] = cost.drawing * 1000;
    state.counters["last_encoding_ms"] = cost.encoding * 1000;
}
BENCHMARK(BM_LiveStreamFrameRate)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The CPU time the live device spends: this process (the supervisor and the server's threads) less the
// tab's thread, if it has one, and its device processes (the children of this process, found once, so
// construct it before starting any other child).
class DeviceCpu {
public:
    explicit DeviceCpu(std::optional<pthread_t> tab) : m_children(clocksOf(childrenOf(getpid()))) {
        if (tab && pthread_getcpuclockid(*tab, &m_tabClock) == 0)
            m_tab = true;
    }

    double supervisorSeconds() const {
        return clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - (m_tab ? clockSeconds(m_tabClock) : 0);
    }
    double childrenSeconds() const { return totalSeconds(m_children); }

    static double clockSeconds(clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
    }
    static double totalSeconds(const std::vector<clockid_t>& clocks) {
        double total = 0;
        for (clockid_t clock : clocks)
            total += clockSeconds(clock);
        return total;
    }
    static std::map<pid_t, pid_t> parents() {
        std::map<pid_t, pid_t> found;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string pid, name, state;
            pid_t parent = 0;
            // A name with spaces would shift the fields; ours and chromium's have none.
            if (stat >> pid >> name >> state >> parent)
                found[pid_t(std::stol(pid))] = parent;
        }
        return found;
    }
    static std::vector<pid_t> childrenOf(pid_t parent) {
        std::vector<pid_t> found;
        for (const auto& [pid, itsParent] : parents())
            if (itsParent == parent)
                found.push_back(pid);
        return found;
    }
    static std::vector<clockid_t> clocksOf(const std::vector<pid_t>& pids) {
        std::vector<clockid_t> clocks;
        for (pid_t pid : pids) {
            clockid_t clock;
            if (clock_getcpuclockid(pid, &clock) == 0)
                clocks.push_back(clock);
        }
        return clocks;
    }

private:
    clockid_t m_tabClock{};
    bool m_tab = false;
    std::vector<clockid_t> m_children;
};

// A tab of the live page in a real browser: Debian's chromium driven by bench/live-tab.mjs, the CPU of its
// processes, and when it drew each frame. It runs beside the device as a user's browser does: on a run pinned
// to one core, on the other cores. Not ready where node, chromium or playwright-core is missing.
class BrowserTab {
public:
    explicit BrowserTab(int port) {
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return;
        const cpu_set_t cores = benchCores::besideTheRun();
        m_pid = fork();
        if (m_pid == 0) {
            sched_setaffinity(0, sizeof cores, &cores);
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            for (int fd : {input[0], input[1], output[0], output[1]})
                close(fd);
            const std::string script = std::string(TRIVELA_SOURCE_DIR) + "/bench/live-tab.mjs";
            const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
            execlp("node", "node", script.c_str(), url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_input = input[1];
        m_output = fdopen(output[0], "r");
        char line[64] = {};
        m_ready = m_pid > 0 && m_output && std::fgets(line, sizeof line, m_output) &&
                  std::string(line) == "ready\n";
        if (m_ready)
            m_clocks = DeviceCpu::clocksOf(descendants());
    }
    ~BrowserTab() {
        finish();
        if (m_output)
            std::fclose(m_output);
    }

    bool ready() const { return m_ready; }
    double cpuSeconds() const { return DeviceCpu::totalSeconds(m_clocks); }
    // Ends the tab: the times at which it drew a frame, in milliseconds since the epoch.
    std::vector<double> drawTimes() {
        if (m_input >= 0)
            close(std::exchange(m_input, -1));
        std::string text;
        char chunk[4096];
        for (std::size_t got; m_output && (got = std::fread(chunk, 1, sizeof chunk, m_output)) > 0;)
            text.append(chunk, got);
        finish();
        const nlohmann::json times = nlohmann::json::parse(text, nullptr, false);
        return times.is_array() ? times.get<std::vector<double>>() : std::vector<double>{};
    }

private:
    // Every process below the script: chromium's browser, renderers, GPU and helpers.
    std::vector<pid_t> descendants() const {
        const std::map<pid_t, pid_t> parents = DeviceCpu::parents();
        std::vector<pid_t> found;
        for (const auto& [pid, parent] : parents) {
            for (pid_t above = parent; above > 1; above = parents.contains(above) ? parents.at(above) : 0) {
                if (above == m_pid) {
                    found.push_back(pid);
                    break;
                }
            }
        }
        return found;
    }
    void finish() {
        if (m_input >= 0)
            close(std::exchange(m_input, -1));
        if (m_pid > 0) {
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    pid_t m_pid = -1;
    int m_input = -1;
    FILE* m_output = nullptr;
    bool m_ready = false;
    std::vector<clockid_t> m_clocks;
};

double epochMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The panel opening and closing six times, and only the moments when it moves: a tap on its way out is taken
// by the closing overlay, so each tap waits for the animation before it to end (half a second) and a little
// more, and only each animation's middle counts, from 50 ms after its tap to 50 ms before its end, where
// every frame the device draws is new. The CPU clocks given are read at each counted part's edges.
struct PanelMoves {
    std::vector<std::pair<Clock::time_point, Clock::time_point>> times;
    std::vector<std::pair<double, double>> epochMilliseconds; // the same, for a browser's clock
    double seconds = 0;
    std::vector<double> cpuSeconds; // of each clock given
};

PanelMoves whilePanelMoves(WatchedServer& live, const std::vector<std::function<double()>>& cpuClocks) {
    constexpr int taps = 6;
    constexpr auto counted = 50ms, uncounted = 450ms, period = 600ms;
    PanelMoves moves;
    moves.cpuSeconds.assign(cpuClocks.size(), 0);
    std::vector<double> before(cpuClocks.size());
    for (int index = 0; index < taps; ++index) {
        live.run("tap-item");
        const Clock::time_point tapped = Clock::now();
        std::this_thread::sleep_until(tapped + counted);
        for (std::size_t clock = 0; clock < cpuClocks.size(); ++clock)
            before[clock] = cpuClocks[clock]();
        const Clock::time_point start = Clock::now();
        const double epochStart = epochMilliseconds();
        std::this_thread::sleep_until(tapped + uncounted);
        const Clock::time_point end = Clock::now();
        const double epochEnd = epochMilliseconds();
        for (std::size_t clock = 0; clock < cpuClocks.size(); ++clock)
            moves.cpuSeconds[clock] += cpuClocks[clock]() - before[clock];
        moves.seconds += std::chrono::duration<double>(end - start).count();
        moves.times.emplace_back(start, end);
        moves.epochMilliseconds.emplace_back(epochStart, epochEnd);
        std::this_thread::sleep_until(tapped + period);
    }
    return moves;
}

// Figures of a second of the panel moving: the frames that reached the tab and the CPU each part spent.
struct Streaming {
    double framesPerSecond = 0;
    double supervisorCpuPerSecond = 0;
    double childrenCpuPerSecond = 0;
    std::optional<double> browserCpuPerSecond;

    double cpuPerSecond() const { return supervisorCpuPerSecond + childrenCpuPerSecond; }
    void count(benchmark::State& state) const {
        state.counters["frames_per_second"] = framesPerSecond;
        state.counters["cpu_percent"] = cpuPerSecond() * 100;
        state.counters["supervisor_percent"] = supervisorCpuPerSecond * 100;
        state.counters["device_processes_percent"] = childrenCpuPerSecond * 100;
        if (browserCpuPerSecond) {
            state.counters["browser_percent"] = *browserCpuPerSecond * 100;
            state.counters["all_processes_percent"] = (cpuPerSecond() + *browserCpuPerSecond) * 100;
        }
    }
};

// Watched by a tab of the stream itself (LiveViewer), which costs next to nothing of its own.
Streaming streamWhilePanelAnimates() {
    WatchedServer live;
    const DeviceCpu cpu(live.tabThread());
    const PanelMoves moves = whilePanelMoves(
        live, {[&] { return cpu.supervisorSeconds(); }, [&] { return cpu.childrenSeconds(); }});
    long frames = 0;
    for (const auto& [start, end] : moves.times)
        frames += live.framesBetween(start, end);
    return {double(frames) / moves.seconds, moves.cpuSeconds[0] / moves.seconds,
            moves.cpuSeconds[1] / moves.seconds, std::nullopt};
}

// Watched by the page in chromium, as a user watches: the frames the page drew, and chromium's CPU too.
std::optional<Streaming> browserStreamWhilePanelAnimates() {
    WatchedServer live(WatchedServer::Tab::None);
    const DeviceCpu cpu(std::nullopt);
    BrowserTab tab(live.port());
    if (!tab.ready())
        return std::nullopt;
    const PanelMoves moves =
        whilePanelMoves(live, {[&] { return cpu.supervisorSeconds(); }, [&] { return cpu.childrenSeconds(); },
                               [&] { return tab.cpuSeconds(); }});
    const std::vector<double> drawn = tab.drawTimes();
    long frames = 0;
    for (const std::pair<double, double>& window : moves.epochMilliseconds)
        frames += std::count_if(drawn.begin(), drawn.end(),
                                [&](double at) { return at >= window.first && at < window.second; });
    return Streaming{double(frames) / moves.seconds, moves.cpuSeconds[0] / moves.seconds,
                     moves.cpuSeconds[1] / moves.seconds, moves.cpuSeconds[2] / moves.seconds};
}

// The moment that each frame of the live device shows, by the hash of its bytes: noted as the device hands
// its frames to viewers, on a thread of its own as the stream's.
class FrameMoments {
public:
    explicit FrameMoments(LiveDevice& device) : m_thread([this, &device] { note(device); }) {}
    ~FrameMoments() {
        m_stopping = true;
        m_thread.join();
    }
    FrameMoments(const FrameMoments&) = delete;
    FrameMoments& operator=(const FrameMoments&) = delete;

    // The moment of the last frame with these bytes made before `arrival`.
    std::optional<Clock::time_point> momentOf(std::size_t frame, Clock::time_point arrival) const {
        std::lock_guard lock(m_mutex);
        std::optional<Clock::time_point> found;
        for (auto [at, end] = m_moments.equal_range(frame); at != end; ++at)
            if (at->second <= arrival && (!found || at->second > *found))
                found = at->second;
        return found;
    }

private:
    void note(LiveDevice& device) {
        for (std::uint64_t last = 0; !m_stopping;) {
            if (std::optional<LiveDevice::Frame> frame = device.nextFrame(last, 50ms)) {
                last = frame->number;
                std::lock_guard lock(m_mutex);
                m_moments.emplace(std::hash<std::string>{}(frame->jpeg), frame->moment);
            }
        }
    }

    mutable std::mutex m_mutex;
    std::unordered_multimap<std::size_t, Clock::time_point> m_moments;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// How far the tab lags behind the device while the panel moves: from the moment a frame shows (the device's
// clock caught up with the wall clock) until it reaches the tab, drawing, encoding and sending included, for
// each frame of six openings and closings that the notes tell apart. Its time is their mean.
void frameAgeWhilePanelAnimates(benchmark::State& state) {
    WatchedServer live;
    const FrameMoments moments(live.device());
    for (auto _ : state) {
        std::vector<double> ages;
        for (const auto& [start, end] : whilePanelMoves(live, {}).times) {
            for (const auto& [frame, arrival] : live.arrivedBetween(start, end)) {
                if (std::optional<Clock::time_point> moment = moments.momentOf(frame, arrival))
                    ages.push_back(std::chrono::duration<double>(arrival - *moment).count());
            }
        }
        if (ages.empty()) {
            state.SkipWithError("no frame reached the tab while the panel animated");
            break;
        }
        std::sort(ages.begin(), ages.end());
        state.SetIterationTime(std::accumulate(ages.begin(), ages.end(), 0.0) / double(ages.size()));
        state.counters["median_ms"] = ages[ages.size() / 2] * 1000;
        state.counters["p95_ms"] = ages[ages.size() * 95 / 100] * 1000;
        state.counters["frames"] = double(ages.size());
    }
}
BENCHMARK(frameAgeWhilePanelAnimates)
    ->Name("live/frameAgeWhilePanelAnimates")
    ->UseManualTime()
    ->Iterations(1);

// Its "time" is a second over the frames that reached the tab in it.
void framesWhilePanelAnimates(benchmark::State& state) {
    for (auto _ : state) {
        const Streaming streaming = streamWhilePanelAnimates();
        if (streaming.framesPerSecond <= 0) {
            state.SkipWithError("no frame reached the tab while the panel animated");
            break;
        }
        state.SetIterationTime(1 / streaming.framesPerSecond);
        streaming.count(state);
    }
}
BENCHMARK(framesWhilePanelAnimates)->Name("live/framesWhilePanelAnimates")->UseManualTime()->Iterations(1);

// ... and its time is the CPU time the device spent in it.
void cpuWhilePanelAnimates(benchmark::State& state) {
    for (auto _ : state) {
        const Streaming streaming = streamWhilePanelAnimates();
        state.SetIterationTime(streaming.cpuPerSecond());
        streaming.count(state);
    }
}
BENCHMARK(cpuWhilePanelAnimates)->Name("live/cpuWhilePanelAnimates")->UseManualTime()->Iterations(1);

// The same in chromium: its time is a second over the frames the page drew, and its counters split the CPU
// of every process involved (the device, and chromium's own).
void browserWhilePanelAnimates(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<Streaming> streaming = browserStreamWhilePanelAnimates();
        if (!streaming) {
            state.SkipWithError("no browser: node, chromium or playwright-core (npm ci in tests/browser)");
            break;
        }
        if (streaming->framesPerSecond <= 0) {
            state.SkipWithError("the page drew no frame while the panel animated");
            break;
        }
        state.SetIterationTime(1 / streaming->framesPerSecond);
        streaming->count(state);
    }
}
BENCHMARK(browserWhilePanelAnimates)->Name("live/browserWhilePanelAnimates")->UseManualTime()->Iterations(1);

// From the page's request for a change of the still screen (a badge) until the frame that shows it reaches
// the tab: how soon a user sees what they did.
void changeReachesTheTab(benchmark::State& state) {
    WatchedServer live;
    int badge = 0;
    for (auto _ : state) {
        if (!live.stillFor(300ms, 5s)) {
            state.SkipWithError("the screen did not come to rest");
            break;
        }
        const long before = live.frames();
        const Clock::time_point asked = Clock::now();
        live.run("badge com.apple.Maps " + std::to_string(++badge));
        const std::optional<Clock::time_point> arrived = live.arrivalAfter(before, 5s);
        if (!arrived) {
            state.SkipWithError("the change never reached the tab");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*arrived - asked).count());
    }
}
BENCHMARK(changeReachesTheTab)->Name("live/changeReachesTheTab")->UseManualTime()->Iterations(8);

// `trivela-sim serve` as a user starts it, its address read from what it prints.
struct ServeProcess {
    pid_t pid = -1;
    int port = 0;

    ServeProcess() {
        int output[2];
        if (pipe(output) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            const std::string program = buildPaths::simulator().string();
            execl(program.c_str(), program.c_str(), "serve", "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        std::string printed;
        char chunk[256];
        const std::regex address("http://127\\.0\\.0\\.1:(\\d+)/");
        std::smatch found;
        for (ssize_t got;
             !std::regex_search(printed, found, address) && (got = read(output[0], chunk, sizeof chunk)) > 0;)
            printed.append(chunk, std::size_t(got));
        close(output[0]);
        if (std::regex_search(printed, found, address))
            port = std::stoi(found[1]);
    }
    ~ServeProcess() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL); // our own child
            waitpid(pid, nullptr, 0);
        }
    }
};

// Ctrl-C with a tab open (its stream and a kept-alive request) until `trivela-sim serve` has ended.
void ctrlCWithATabOpen(benchmark::State& state) {
    benchCores::useGiven(); // the live device is several processes by design
    for (auto _ : state) {
        ServeProcess serve;
        if (serve.port == 0) {
            state.SkipWithError("trivela-sim serve did not start");
            break;
        }
        httplib::Client page("127.0.0.1", serve.port);
        page.set_keep_alive(true);
        httplib::Result status = page.Get("/api/status");
        const nlohmann::json answer = nlohmann::json::parse(status ? status->body : "", nullptr, false);
        const int streamPort =
            answer.is_object() && answer.contains("stream") ? answer["stream"].value("port", 0) : 0;
        LiveViewer tab(streamPort, "http://127.0.0.1:" + std::to_string(serve.port));
        if (!tab.open() || !tab.next(std::chrono::seconds(10))) {
            state.SkipWithError("the tab did not open");
            break;
        }
        page.Get("/api/status");
        const auto start = std::chrono::steady_clock::now();
        kill(serve.pid, SIGINT);
        waitpid(serve.pid, nullptr, 0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        serve.pid = -1;
    }
}
BENCHMARK(ctrlCWithATabOpen)->Name("live/ctrlCWithATabOpen")->UseManualTime()->Iterations(3);

} // namespace
