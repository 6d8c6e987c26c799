#include "sim/CommandRegistry.h"
#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <cstdint>
#include <sstream>

namespace {

Simulator& simulator() {
    static std::ostringstream out;
    static Simulator* device = new Simulator(std::nullopt, out); // left for the process's end, as a run's
    out.str("");
    return *device;
}

} // namespace

// The scenario parser and every command's argument checks, on a device that is never booted (a boot
// per input would measure the boot, not the parser). A bad line is a ScenarioError naming what was
// expected; anything else escaping is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Simulator& device = simulator();
    ScenarioRunner runner(device);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        // A shot writes the host file it names, wherever that is: not a thing to leave to random input.
        if (command == "boot" || command == "shot")
            continue;
        try {
            runner.runLine(line);
        } catch (const ScenarioError&) {
        }
    }
    return 0;
}
