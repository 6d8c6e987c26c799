#include "bench/DeviceSecondBench.h"

#include <benchmark/benchmark.h>

// A device second as the user meets it: no wait for the settings file to settle after boot, and the
// settings pane rewriting the file every ten device seconds, read at the next event.
void measureDeviceSeconds(benchmark::State& state, BenchDevice& device) {
    int seconds = 0;
    for (auto _ : state) {
        if (++seconds % 10 == 0) {
            state.PauseTiming();
            device.rewriteSettings(seconds / 10 % 2 == 1);
            state.ResumeTiming();
        }
        device.simulator().wait(1);
    }
}

namespace {

// The home screen with the status item, and nothing open.
void idleDeviceSecond(benchmark::State& state) {
    measureDeviceSeconds(state, BenchDevice::withBadgedApps(8));
}
BENCHMARK(idleDeviceSecond)->Name("idle8/oneDeviceSecond")->Unit(benchmark::kMicrosecond);

// The panel open on its keypad page: a passcode is set and asked at every opening.
void lockedPanelDeviceSecond(benchmark::State& state) {
    BenchDevice& device = BenchDevice::withBadgedApps(8);
    if (!device.panelShown()) {
        device.run("settings {\"pass\": true}");
        device.run("passcode 1234");
        device.openPanel();
    }
    measureDeviceSeconds(state, device);
}
BENCHMARK(lockedPanelDeviceSecond)->Name("locked8/oneDeviceSecond")->Unit(benchmark::kMicrosecond);

} // namespace
