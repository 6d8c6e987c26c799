#include "bench/BenchDevice.h"
#include "bench/DeviceSecondBench.h"
#include "host/render/PngWriter.h"
#include "host/render/Renderer.h"
#include "host/uikit/UIApplication.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// The device's own paths, driven as the user and SpringBoard drive them: a tap through the touch path,
// the poll and fade timers' own methods, the run loop, the renderer behind `shot`.
namespace {

// A line of /proc/self/status in kilobytes, such as the resident set or its peak.
long residentKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field))
            return std::stol(line.substr(field.size()));
    }
    return 0;
}

// The kernel's peak of the resident set starts again from the present one.
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <int Apps> BenchDevice& device() {
    return BenchDevice::withBadgedApps(Apps);
}

// The booted device's resident set, the anchor of the panel's memory.
void deviceMemory(benchmark::State& state) {
    device<1000>();
    for (auto _ : state)
        state.counters["bytes"] = double(residentKilobytes("VmRSS:")) * 1024;
}
BENCHMARK(deviceMemory)->Name("device1000/deviceMemory")->Iterations(1)->Repetitions(1);

// What opening and closing the panel adds to the process's peak memory. It runs before any other panel of
// its process, whose freed memory the allocator would reuse.
void panelMemory(benchmark::State& state) {
    BenchDevice& bench = device<1000>();
    for (auto _ : state) {
        const long before = residentKilobytes("VmRSS:");
        resetPeakResident();
        bench.openAndClosePanel();
        state.counters["bytes"] = double(residentKilobytes("VmHWM:") - before) * 1024;
        state.counters["process_peak_bytes"] = double(residentKilobytes("VmHWM:")) * 1024;
    }
}
BENCHMARK(panelMemory)->Name("device1000/panelMemory")->Iterations(1)->Repetitions(1);

template <int Apps> void openAndClosePanel(benchmark::State& state) {
    BenchDevice& bench = device<Apps>();
    for (auto _ : state)
        bench.openAndClosePanel();
    if (bench.panelShown())
        state.SkipWithError("the panel did not close");
}
BENCHMARK(openAndClosePanel<8>)->Name("device8/openAndClosePanel")->Unit(benchmark::kMillisecond);
BENCHMARK(openAndClosePanel<200>)->Name("device200/openAndClosePanel")->Unit(benchmark::kMillisecond);
BENCHMARK(openAndClosePanel<1000>)->Name("device1000/openAndClosePanel")->Unit(benchmark::kMillisecond);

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

// The open panel as a 120 Hz screen shows it: time moves on between frames, so the clock tile's hands turn
// and the status bar's fade ticks, as they do for the user.
void fullFrame(benchmark::State& state) {
    BenchDevice& bench = withPanelOpen();
    const Renderer renderer(2);
    for (auto _ : state) {
        state.PauseTiming();
        bench.simulator().wait(1.0 / 120);
        state.ResumeTiming();
        Surface surface = renderer.renderScreen();
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(fullFrame)->Name("device8/fullFrame")->Unit(benchmark::kMillisecond);

// The frames a 120 Hz screen shows as the user opens the panel and closes it again: every layer of the
// overlay moves or fades, the window's blur fades in over the still home screen and out again. Each run is
// one whole opening and closing.
constexpr int framesPerAnimation = 60;
void fullFrameAnimating(benchmark::State& state) {
    BenchDevice& bench = device<8>();
    if (bench.panelShown()) {
        bench.run("tap 384 900");
        bench.run("wait 0.6");
    }
    const Renderer renderer(2);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame % framesPerAnimation == 0)
            bench.run(frame % (2 * framesPerAnimation) == 0 ? "tap-item" : "tap 384 900");
        bench.simulator().wait(1.0 / 120);
        ++frame;
        state.ResumeTiming();
        Surface surface = renderer.renderScreen();
        benchmark::DoNotOptimize(surface.get());
    }
    bench.run("wait 0.6");
}
BENCHMARK(fullFrameAnimating)
    ->Name("device8/fullFrameAnimating")
    ->Iterations(2 * framesPerAnimation)
    ->Unit(benchmark::kMillisecond);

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
