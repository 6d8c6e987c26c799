#include "bench/DeviceSecondBench.h"

#include <benchmark/benchmark.h>

// A device second as the user meets it: no wait for the settings file to settle. Each repetition starts
// just after the settings pane (another process) rewrote the file, which the next event reads.
void measureDeviceSeconds(benchmark::State& state, BenchDevice& device) {
    static bool variant = false;
    device.rewriteSettings(variant = !variant);
    for (auto _ : state)
        device.simulator().wait(1);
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
