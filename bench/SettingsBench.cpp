#include "bench/BenchDevice.h"
#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/RunLoop.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A device root holding only the settings fixture, just written, as every boot and `settings` line leaves it.
const fs::path& settingsFile() {
    static const fs::path file = [] {
        std::string pattern = (fs::temp_directory_path() / "trivela-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        DeviceFileSystem::setCurrent(pattern);
        fs::path path = fs::path(pattern) / fs::path(SettingsPath).relative_path();
        fs::create_directories(path.parent_path());
        fs::copy_file(settingsFixture(), path);
        static const fs::path root = pattern;
        std::atexit([] { fs::remove_all(root); });
        return path;
    }();
    return file;
}

void statOfTheFile(benchmark::State& state) {
    const fs::path& file = settingsFile();
    struct stat info {};
    for (auto _ : state)
        benchmark::DoNotOptimize(::stat(file.c_str(), &info));
}
BENCHMARK(statOfTheFile)->Name("settings/statOfTheFile");

// animationDuration's question, the most frequent of all.
void readUnchangedFile(benchmark::State& state) {
    settingsFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(settingsStore::boolValue("fast"));
}
BENCHMARK(readUnchangedFile)->Name("settings/readUnchangedFile");

// As SpringBoard meets it: each read in a run-loop event of its own, and the settings pane (another
// process) rewriting the file every thousand reads with new bytes, read at once.
void readInEventsAfterWrites(benchmark::State& state) {
    const fs::path& file = settingsFile();
    int reads = 0;
    for (auto _ : state) {
        if (++reads % 1000 == 0) {
            state.PauseTiming();
            rewriteLikeTheSettingsPane(file, reads / 1000 % 2 == 1);
            state.ResumeTiming();
        }
        RunLoop::main().scheduleAfter(0, [] { benchmark::DoNotOptimize(settingsStore::boolValue("fast")); });
        RunLoop::main().runPending();
    }
}
BENCHMARK(readInEventsAfterWrites)->Name("settings/readInEventsAfterWrites");

} // namespace
