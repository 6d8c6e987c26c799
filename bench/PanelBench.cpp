#include "bench/BenchDevice.h"
#include "bench/DeviceSecondBench.h"
#include "host/render/PngWriter.h"
#include "host/render/Renderer.h"
#include "host/uikit/UIApplication.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

// The device's own paths, driven as the user and SpringBoard drive them: a tap through the touch path,
// the poll and fade timers' own methods, the run loop, the renderer behind `shot`.
namespace {

template <int Apps> BenchDevice& device() {
    return BenchDevice::withBadgedApps(Apps);
}

template <int Apps> void openPanel(benchmark::State& state) {
    BenchDevice& bench = device<Apps>();
    for (auto _ : state) {
        bench.run("tap-item");
        state.PauseTiming();
        if (!bench.panelShown()) {
            state.SkipWithError("the panel did not open");
            break;
        }
        bench.closePanel();
        state.ResumeTiming();
    }
}
BENCHMARK(openPanel<8>)->Name("device8/openPanel")->Unit(benchmark::kMillisecond);
BENCHMARK(openPanel<200>)->Name("device200/openPanel")->Unit(benchmark::kMillisecond);

void pollTick(benchmark::State& state) {
    device<8>();
    const id springBoard = UIApplication::sharedApplication();
    for (auto _ : state)
        send<void>(springBoard, "preferenceChangesByMe");
}
BENCHMARK(pollTick)->Name("device8/pollTick")->Unit(benchmark::kMicrosecond);

// The benchmarks below want the panel open; it stays open for the rest of the process.
BenchDevice& withPanelOpen() {
    BenchDevice& bench = device<8>();
    if (!bench.panelShown())
        bench.openPanel();
    return bench;
}

// The timer fires every 0.1 s of device time, and a tick may start animations; ticks sent back to back
// would pile up their completions at one instant, so the device's time moves on between batches.
void fadeTick(benchmark::State& state) {
    BenchDevice& bench = withPanelOpen();
    const id springBoard = UIApplication::sharedApplication();
    int ticks = 0;
    for (auto _ : state) {
        send<void>(springBoard, "alphaStatusBar:", id());
        if (++ticks % 100 == 0) {
            state.PauseTiming();
            bench.simulator().wait(0.5);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(fadeTick)->Name("device8/fadeTick")->Unit(benchmark::kMicrosecond);

void oneDeviceSecond(benchmark::State& state) {
    measureDeviceSeconds(state, withPanelOpen());
}
BENCHMARK(oneDeviceSecond)->Name("device8/oneDeviceSecond")->Unit(benchmark::kMicrosecond);

// Five device hours, the first starting as the panel has just opened.
void waitAnHour(benchmark::State& state) {
    BenchDevice& bench = withPanelOpen();
    for (auto _ : state)
        bench.run("wait 3600");
}
BENCHMARK(waitAnHour)->Name("device8/waitAnHour")->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);

void fullFrame(benchmark::State& state) {
    withPanelOpen();
    const Renderer renderer(2);
    for (auto _ : state) {
        Surface surface = renderer.renderScreen();
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(fullFrame)->Name("device8/fullFrame")->Unit(benchmark::kMillisecond);

void shotEncoding(benchmark::State& state) {
    withPanelOpen();
    const Surface surface = Renderer(2).renderScreen();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("trivela-bench-" + std::to_string(getpid()) + ".png");
    for (auto _ : state)
        benchmark::DoNotOptimize(writePNG(surface.get(), path));
    std::filesystem::remove(path);
}
BENCHMARK(shotEncoding)->Name("device8/shotEncoding")->Unit(benchmark::kMillisecond);

} // namespace
