#pragma once

#include "host/render/Surface.h"
#include "sim/ScenarioDevice.h"
#include "sim/TemporaryRoot.h"
#include "sim/supervisor/ChildProcess.h"
#include "sim/supervisor/DeviceProtocol.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The device as its user sees it: the device root, the one virtual clock, and SpringBoard and (once
// opened) the Settings app as device processes of their own. It sends each scenario line where the
// registry routes it, steps the processes' clocks in lockstep so that neither runs past an event of the
// other, sends touches to the process under them, composites their screens, and restarts SpringBoard on
// a respring while the Settings app runs on. As launchd does, it starts SpringBoard again when its process
// ends and closes the Settings app when its process ends, and says so in the device's log.
class Supervisor final : public ScenarioDevice {
public:
    struct Options {
        // The simulator program that device processes run (this program, or the built one in tests).
        std::filesystem::path program;
        // Without a root, a fresh temporary one is made and removed again at the end.
        std::optional<std::filesystem::path> root;
    };
    // A line that ran, at the virtual time it ran: the session, from which a replayable script is made.
    struct TimedLine {
        std::int64_t time; // microseconds, when it began
        std::string line;
        std::int64_t end = time;     // when it ended: a press or a drag takes time
        bool onlyPassesTime = false; // a wait
    };

    static inline const std::string settingsBundle = "com.apple.Preferences";
    // The lockstep runs on whole microseconds, so a replayed script meets every event at the same time.
    static constexpr std::int64_t microsecondsPerSecond = 1000000;
    // A clip is a short moving picture, not a film: a minute at 60 frames a second is a gigabyte of frames.
    static constexpr double maxRecordSeconds = 60;

    Supervisor(Options options, std::ostream& out);
    ~Supervisor();
    Supervisor(const Supervisor&) = delete;
    Supervisor& operator=(const Supervisor&) = delete;

    // Runs one scenario line and writes its output (dumps) to `out`; throws ScenarioError.
    void runLine(const std::string& line);
    // The same, answering the output instead of writing it. A line that only looks (a dump the page
    // polls) can be left out of the session.
    enum class Session { Record, Skip };
    std::string execute(const std::string& line, Session session = Session::Record);
    int run(std::istream& script, const std::string& scriptName);

    // Moves the one clock on, every device process in lockstep; at most maxWaitSeconds.
    void advanceBy(double seconds);
    double now() const { return double(m_now) / microsecondsPerSecond; }
    bool booted() const override { return m_booted; }
    bool settingsInFront() const;
    const std::filesystem::path& root() const { return m_root; }

    // The device as the scenario's commands see it.
    void runRouted(const ScenarioLine& line) override;
    std::ostream& out() override { return m_out; }
    void wait(double seconds) override { advanceBy(seconds); }
    Surface frame(double scale) override;
    void respring() override { m_respringWanted = true; }
    nlohmann::ordered_json dumpDocument(const std::string& name) override;
    void record(const CommandArguments& args) override;

    const std::vector<TimedLine>& session() const { return m_session; }
    // The session as a script that `trivela-sim run` replays, ending at the current time.
    std::string sessionScript() const;
    // SpringBoard's process id on this machine, for the tests that a respring restarts it alone.
    pid_t springBoardPid() const { return m_springBoard.process ? m_springBoard.process->pid() : -1; }
    pid_t settingsPid() const { return m_settings.process ? m_settings.process->pid() : -1; }
    // What launchd did about each device process that ended, in order, as the device's log tells it.
    const std::vector<std::string>& processEnds() const { return m_processEnds; }

    using SpareFrames = std::vector<Surface>;

private:
    struct Child {
        std::unique_ptr<ChildProcess> process;
        double now = 0;             // its clock
        std::optional<double> next; // the time of its next event
        SpareFrames spareFrames; // surfaces of its last frames that came through the socket, to be used again
        // The frame request in flight: the part of its shared frame offered, and its scale.
        LentFrames::Part offeredPart;
        bool frameAtScale2 = false;
        std::array<std::size_t, 2> frameBytes{}; // of its last frame at scale 1 and 2
    };

    deviceProtocol::Answer ask(Child& child, const deviceProtocol::Request& request);
    void post(Child& child, const deviceProtocol::Request& request);
    deviceProtocol::Answer collect(Child& child);
    std::string forward(Child& child, const std::string& line);
    void forwardToAll(const std::string& line);
    void runInSettings(const ScenarioLine& line);
    void runTouch(const ScenarioLine& line);
    std::string gathered(const ScenarioLine& line);

    void startSpringBoard(const std::string& firstLogLine = {});
    void startSettings();
    void restartSpringBoard(const std::string& firstLogLine = {});
    std::string replaceEndedProcesses();
    std::string springBoardEnded();
    std::string settingsEnded();
    Surface composedFrame(double scale);
    deviceProtocol::Request frameRequest(Child& child, double scale,
                                         std::optional<double> above = std::nullopt,
                                         std::optional<double> below = std::nullopt);
    Surface frameOf(Child& child, const ChildChannel::Message& message);
    void prepare(Child& child, bool boot);
    void openSettingsApp();
    void advanceTo(std::int64_t time);
    double runUntilChange(double end);
    void bringToPresent(Child& child);
    void catchUp();
    void takeState(Child& child, const deviceProtocol::Answer& answer);
    bool suspended(const Child& child) const;
    std::vector<Child*> children();
    Child& childUnder(double x, double y);

    Options m_options;
    std::filesystem::path m_root;
    // Removed after the child processes end (the members below are destroyed first).
    std::unique_ptr<TemporaryRoot> m_temporaryRoot;
    std::ostream& m_out;
    Child m_springBoard;
    Child m_settings;
    std::int64_t m_now = 0;
    bool m_booted = false;
    bool m_respringWanted = false;
    bool m_settingsOpen = false;
    bool m_settingsLaunched = false;
    std::string m_front;
    Child* m_touchedChild = nullptr; // the process a touch went to, until it ends
    std::string m_output;            // of the line being run
    // The lines that set up the device (model, fixture, languages, clock), replayed into every process
    // that starts later, each at its own time.
    std::vector<TimedLine> m_deviceLines;
    std::vector<TimedLine> m_session;
    std::vector<std::string> m_processEnds;
};
