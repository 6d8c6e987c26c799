#include "host/foundation/WallClock.h"

#include <benchmark/benchmark.h>

namespace {

// The status bar's time and the panel's clock format through ICU at every minute and every opening.
void formatTheStatusBarTime(benchmark::State& state) {
    VirtualClock time;
    WallClock clock(time);
    clock.setTimeZone("Europe/Rome");
    clock.setDateTime("2026-12-18T09:41:00");
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.format("h:mm a"));
}
BENCHMARK(formatTheStatusBarTime);

void readTheCalendarFields(benchmark::State& state) {
    VirtualClock time;
    WallClock clock(time);
    clock.setTimeZone("America/New_York");
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.components(819279660));
}
BENCHMARK(readTheCalendarFields);

} // namespace
