#include "sim/BuildPaths.h"
#include "sim/supervisor/Supervisor.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>
#include <time.h>
#include <unistd.h>

// The device as `trivela-sim run` drives it: the supervisor and its device processes, the panel open.
namespace {

enum class SettingsApp { NeverOpened, OpenedAndClosed, InFront };

struct SupervisedDevice {
    std::ostringstream output;
    Supervisor supervisor{{buildPaths::simulator(), std::nullopt}, output};

    explicit SupervisedDevice(SettingsApp settingsApp) {
        supervisor.runLine("boot");
        supervisor.runLine("settings {\"enable\": true}");
        supervisor.runLine("wait 1");
        if (settingsApp != SettingsApp::NeverOpened) {
            supervisor.runLine("settings-app open");
            supervisor.runLine("wait 1");
        }
        if (settingsApp == SettingsApp::OpenedAndClosed)
            supervisor.runLine("settings-app close");
        supervisor.runLine("tap-item");
        supervisor.runLine("wait 1");
    }
};

// The processor time of the supervisor and its device processes, in microseconds: on a loaded machine a
// steadier figure than the real time, which also counts the waits for a turn on the core.
double processorTime(const Supervisor& supervisor) {
    double total = 0;
    for (pid_t pid : {getpid(), supervisor.springBoardPid(), supervisor.settingsPid()}) {
        clockid_t clock;
        timespec time;
        if (pid > 0 && clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &time) == 0)
            total += double(time.tv_sec) * 1e6 + double(time.tv_nsec) / 1e3;
    }
    return total;
}

void deviceSeconds(benchmark::State& state, SettingsApp settingsApp) {
    static std::unique_ptr<SupervisedDevice> device[3];
    std::unique_ptr<SupervisedDevice>& mine = device[int(settingsApp)];
    if (!mine)
        mine = std::make_unique<SupervisedDevice>(settingsApp);
    const double processorTimeBefore = processorTime(mine->supervisor);
    for (auto _ : state)
        mine->supervisor.advanceBy(1);
    state.counters["processes_cpu_us"] = benchmark::Counter(
        processorTime(mine->supervisor) - processorTimeBefore, benchmark::Counter::kAvgIterations);
}

void springBoardAlone(benchmark::State& state) {
    deviceSeconds(state, SettingsApp::NeverOpened);
}
BENCHMARK(springBoardAlone)->Name("supervised/springBoardAlone")->Unit(benchmark::kMicrosecond);

// The Settings app was opened and closed again before the panel opened.
void afterTheSettingsApp(benchmark::State& state) {
    deviceSeconds(state, SettingsApp::OpenedAndClosed);
}
BENCHMARK(afterTheSettingsApp)->Name("supervised/afterTheSettingsApp")->Unit(benchmark::kMicrosecond);

// The panel open over the Settings app: both processes run.
void settingsAppInFront(benchmark::State& state) {
    deviceSeconds(state, SettingsApp::InFront);
}
BENCHMARK(settingsAppInFront)->Name("supervised/settingsAppInFront")->Unit(benchmark::kMicrosecond);

} // namespace
