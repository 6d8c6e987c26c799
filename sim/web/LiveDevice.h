#pragma once

#include "sim/DeviceProfile.h"
#include "sim/TemporaryRoot.h"
#include "sim/supervisor/Supervisor.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

// The device behind the live page: a supervisor whose clock follows the wall clock, one request at a
// time, and the frames it draws while anyone watches.
class LiveDevice {
public:
    struct Frame {
        std::uint64_t number = 0;
        std::string jpeg;
        // The moment it shows: when the device's clock was last brought up to the wall clock before it was
        // drawn. A tab's lag behind the device is its arrival less this.
        std::chrono::steady_clock::time_point moment;
    };
    // What one frame cost, in seconds, for the page and the benchmark.
    struct FrameCost {
        double drawing = 0;
        double encoding = 0;
    };

    static constexpr double frameInterval = 1.0 / 60;
    // A stall (a long command) does not make the device leap: the clock moves at most this much a turn.
    static constexpr double maxStep = 0.25;

    LiveDevice(std::filesystem::path program, std::optional<std::filesystem::path> root,
               std::string bootScript);
    ~LiveDevice();
    LiveDevice(const LiveDevice&) = delete;
    LiveDevice& operator=(const LiveDevice&) = delete;

    // One scenario line at the current virtual time; answers the JSON documents it wrote. Throws
    // ScenarioError.
    nlohmann::json command(const std::string& line);
    // A dump, which the session leaves out: looking changes nothing.
    nlohmann::json dump(const std::string& name);
    std::string frame(double scale, bool png);
    std::string session();
    // "Expect this": the line that holds for the dump's value at the path now, run into the session.
    // Throws ScenarioError for an unknown dump or a path that cannot be read.
    std::string expectValue(const std::string& dump, const std::string& path);
    // The screen now as a reference picture, and its `expect-shot NAME` line in the session: answers NAME,
    // for referencePicture to give the page.
    std::string expectScreen();
    // A reference picture that expectScreen took; nothing for any other name.
    std::optional<std::string> referencePicture(const std::string& name);
    // Boots a new device from the script; the old one's processes end once it has booted. A boot that
    // fails throws and leaves the old device as it was.
    void reboot(const std::string& bootScript);
    void setRunning(bool running);
    nlohmann::json status();

    // The next frame after the numbered one, or nothing when none came within the timeout or the device
    // is going away. Watching is what makes the device draw frames.
    std::optional<Frame> nextFrame(std::uint64_t after, std::chrono::milliseconds timeout);
    FrameCost lastFrameCost();
    // Frames drawn for watchers so far; one that shows what the last one showed is not sent again.
    std::uint64_t framesDrawn() const { return m_drawn; }
    // While watched, the device draws a frame every turn, also when nobody waits in nextFrame.
    void setWatched(bool watched) { m_watched = watched; }
    // The next frame drawn is sent even if it shows what the last one showed: for a new viewer.
    void wantFreshFrame() { m_freshWanted = true; }
    // Ends the clock and wakes every watcher; the device takes no more frames.
    void stop();
    bool stopping() const { return m_stopping; }

private:
    std::unique_ptr<Supervisor> boot(const std::string& bootScript);
    void clockLoop();
    void drawFrame();
    void encodeLoop();

    std::filesystem::path m_program;
    std::optional<std::filesystem::path> m_root;
    std::mutex m_deviceMutex; // one request at a time reaches the supervisor
    std::ostringstream m_bootOutput;
    std::unique_ptr<Supervisor> m_supervisor;
    DeviceProfile m_profile;     // the booted device's
    DeviceProfile m_bootProfile; // the one a boot in progress names
    bool m_running = true;
    std::chrono::steady_clock::time_point m_lastTick;

    std::mutex m_frameMutex;
    std::condition_variable m_frameReady;
    Frame m_frame;
    Surface m_lastShown{nullptr, cairo_surface_destroy}; // the last frame sent, to send only a change
    FrameCost m_cost;
    std::atomic<int> m_watchers{0};
    std::atomic<bool> m_watched{false};
    std::atomic<bool> m_freshWanted{false};
    std::atomic<std::uint64_t> m_boots{0}; // a frame drawn before a reboot is not sent after it
    std::atomic<std::uint64_t> m_drawn{0};
    std::atomic<bool> m_stopping{false};

    struct ToEncode {
        Surface surface;
        std::uint64_t boot;
        std::chrono::steady_clock::time_point moment;
        double drawing;
    };
    std::mutex m_encodeMutex;
    std::condition_variable m_encodeWanted;
    std::optional<ToEncode> m_toEncode;
    std::thread m_encoder;
    std::thread m_clock;
    // The pictures "Expect this" took, for the page to download beside the session.
    TemporaryRoot m_references;
    int m_referencesTaken = 0;
};
