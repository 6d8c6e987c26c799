// `shot FILE 2` as a scenario meets it: the supervisor asks SpringBoard's process for the frame, receives
// its pixels and writes the PNG file, with the panel open over the home screen.
#include "sim/BuildPaths.h"
#include "sim/supervisor/Supervisor.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

struct PanelOpen {
    std::ostringstream output;
    Supervisor supervisor{{buildPaths::simulator(), std::nullopt}, output};

    PanelOpen() {
        for (const char* line :
             {"boot", R"(settings {"enable": true, "blur": true})", "wait 1.5", "tap-item", "wait 1"})
            supervisor.runLine(line);
    }
};

void shotThroughTheSupervisor(benchmark::State& state) {
    PanelOpen device;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("trivela-bench-shot-" + std::to_string(getpid()) + ".png");
    const std::string line = "shot " + path.string() + " 2";
    for (auto _ : state)
        device.supervisor.runLine(line);
    std::filesystem::remove(path);
}
BENCHMARK(shotThroughTheSupervisor)->Name("supervisor/shot")->Unit(benchmark::kMillisecond);

// The frame alone, drawn by SpringBoard's process and received by the supervisor: the shot less its PNG.
void frameThroughTheSupervisor(benchmark::State& state) {
    PanelOpen device;
    for (auto _ : state)
        benchmark::DoNotOptimize(device.supervisor.frame(2));
}
BENCHMARK(frameThroughTheSupervisor)->Name("supervisor/frame")->Unit(benchmark::kMillisecond);

} // namespace
