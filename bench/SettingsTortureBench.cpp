#include "host/foundation/DeviceFileSystem.h"
#include "tests/support/SettingsTorture.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <iostream>
#include <random>

namespace fs = std::filesystem;

namespace {

// 10,000 interleavings of the settings pane's writer, killed at a random moment each time, and
// SpringBoard's reader on one file: the figure to watch is torn_reads, which must stay 0.
void BM_SettingsTorture(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "trivela-torture-XXXXXX").string();
    fs::path root = mkdtemp(pattern.data());
    DeviceFileSystem::setCurrent(root);
    std::uint32_t seed = std::random_device()();
    TortureFigures figures;
    for (auto _ : state)
        figures = tortureSettings(int(state.range(0)), seed);
    fs::remove_all(root);
    for (const std::string& problem : figures.problems)
        std::cerr << "settings torture (seed " << seed << "): " << problem << "\n";
    state.counters["interleavings"] = figures.interleavings;
    state.counters["kills"] = figures.kills;
    state.counters["reads"] = double(figures.reads);
    state.counters["writer_writes"] = double(figures.writerWrites);
    state.counters["launch_writes"] = figures.launchWrites;
    state.counters["torn_reads"] = double(figures.tornReads);
    state.counters["leftover_temporaries"] = figures.leftoverTemporaries;
}
BENCHMARK(BM_SettingsTorture)->Arg(10000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

} // namespace
