#pragma once

#include "host/render/Surface.h"
#include "sim/CommandRegistry.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

// A scenario line, read and checked: its command, arguments and route.
struct ScenarioLine {
    std::string text; // as written, without the blanks around it
    const CommandSpec* command = nullptr;
    CommandArguments arguments;
    CommandRoute route = CommandRoute::SpringBoard;
    std::optional<TouchSpan> touch; // for the screen's route
};

// Where a scenario's files lie on the host. A relative name of `shot` or `record` is in `outputs`, one of
// `expect-shot` (a reference picture) in `references`; an empty folder is the working folder.
struct ScenarioFiles {
    std::filesystem::path outputs;
    std::filesystem::path references;
    // `expect-shot` takes the screen as its new reference instead of comparing: after a deliberate change.
    bool updateReferences = false;

    std::filesystem::path output(const std::string& name) const { return outputs / name; }
    std::filesystem::path reference(const std::string& name) const { return references / name; }
};

// What a scenario drives: a device in this one process (Simulator), or one whose SpringBoard and Settings
// app run in processes of their own (Supervisor). The interpreter (ScenarioRunner) reads each line once
// and hands it here; the supervisor's commands use the rest.
class ScenarioDevice {
public:
    // A day of device time: enough for any scenario, and a typo cannot run the clock for years.
    static constexpr double maxWaitSeconds = 24 * 60 * 60;

    virtual bool booted() const = 0;
    // Runs a line of a device process's route where that route leads.
    virtual void runRouted(const ScenarioLine& line) = 0;
    // Where the lines' output (dumps) goes.
    virtual std::ostream& out() = 0;
    // Lets virtual time pass on the one clock; `seconds` is within 0 and maxWaitSeconds.
    virtual void wait(double seconds) = 0;
    // The screen as the device shows it, at scale 1 or 2.
    virtual Surface frame(double scale) = 0;
    // "killall SpringBoard": SpringBoard's process starts again; throws ScenarioError where it cannot.
    virtual void respring() = 0;
    // What `dump NAME` answers, from the process that has it.
    virtual nlohmann::ordered_json dumpDocument(const std::string& name) = 0;
    // `record FILE SECONDS [FPS]`: the screen over virtual time; throws ScenarioError where it cannot.
    virtual void record(const CommandArguments& args) = 0;
    // The line being run, for warnings.
    virtual void setLocation(std::string) {}

    ScenarioFiles& files() { return m_files; }

protected:
    ~ScenarioDevice() = default;

private:
    ScenarioFiles m_files;
};
