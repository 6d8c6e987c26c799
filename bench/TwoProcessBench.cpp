#include "sim/BuildPaths.h"
#include "sim/supervisor/Supervisor.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>

// The device as `trivela-sim run` drives it: the supervisor and its device processes, the panel open.
namespace {

struct SupervisedDevice {
    std::ostringstream output;
    Supervisor supervisor{{buildPaths::simulator(), std::nullopt}, output};

    explicit SupervisedDevice(bool settingsAppOpenedAndClosed) {
        supervisor.runLine("boot");
        supervisor.runLine("settings {\"enable\": true}");
        supervisor.runLine("wait 1");
        if (settingsAppOpenedAndClosed) {
            supervisor.runLine("settings-app open");
            supervisor.runLine("wait 1");
            supervisor.runLine("settings-app close");
        }
        supervisor.runLine("tap-item");
        supervisor.runLine("wait 1");
    }
};

void deviceSeconds(benchmark::State& state, bool settingsAppOpenedAndClosed) {
    static std::unique_ptr<SupervisedDevice> device[2];
    std::unique_ptr<SupervisedDevice>& mine = device[settingsAppOpenedAndClosed];
    if (!mine)
        mine = std::make_unique<SupervisedDevice>(settingsAppOpenedAndClosed);
    for (auto _ : state)
        mine->supervisor.advanceBy(1);
}

void springBoardAlone(benchmark::State& state) {
    deviceSeconds(state, false);
}
BENCHMARK(springBoardAlone)->Name("supervised/springBoardAlone")->Unit(benchmark::kMicrosecond);

// The Settings app was opened and closed again before the panel opened.
void afterTheSettingsApp(benchmark::State& state) {
    deviceSeconds(state, true);
}
BENCHMARK(afterTheSettingsApp)->Name("supervised/afterTheSettingsApp")->Unit(benchmark::kMicrosecond);

} // namespace
