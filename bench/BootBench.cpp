#include "sim/BuildPaths.h"
#include "sim/supervisor/Supervisor.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

// A boot as `trivela-sim run` makes one: the supervisor starts SpringBoard's process, which draws the
// fixture's apps into a fresh device root, loads the extension and launches.
namespace {

namespace fs = std::filesystem;

const fs::path& thousandAppFixture() {
    static const fs::path path = [] {
        nlohmann::json apps = nlohmann::json::array();
        for (int i = 0; i < 1000; ++i) {
            nlohmann::json app = {{"bundle", "com.example.app" + std::to_string(i)},
                                  {"name", "App " + std::to_string(i)}};
            if (i % 3 == 0)
                app["badge"] = 1 + i % 30;
            apps.push_back(app);
        }
        fs::path file =
            fs::temp_directory_path() / ("trivela-bench-boot-" + std::to_string(getpid()) + ".json");
        std::ofstream(file) << nlohmann::json{{"device", "ipad-air2"}, {"apps", apps}}.dump();
        static const fs::path removed = file;
        std::atexit([] { fs::remove(removed); });
        return file;
    }();
    return path;
}

void evictFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// What a boot reads, out of the page cache: the program and its libraries, the resources and the drawn
// artwork kept between boots.
void evictWhatABootReads() {
    evictFile(buildPaths::simulator());
    std::error_code error;
    for (const fs::path& folder :
         {buildPaths::extension().parent_path(), buildPaths::resources(), buildPaths::artworkCache()}) {
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error))
                evictFile(it->path());
        }
    }
}

// CPU time of this process's ended children: the device processes, whose work the bench's own CPU time
// leaves out.
double childrenCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void boot(benchmark::State& state, bool cold) {
    const std::string fixtureLine = "fixture " + thousandAppFixture().string();
    const double childrenCpuBefore = childrenCpuSeconds();
    for (auto _ : state) {
        state.PauseTiming();
        if (cold)
            evictWhatABootReads();
        std::ostringstream output;
        state.ResumeTiming();
        auto supervisor =
            std::make_unique<Supervisor>(Supervisor::Options{buildPaths::simulator(), std::nullopt}, output);
        supervisor->runLine(fixtureLine);
        supervisor->runLine("boot");
        state.PauseTiming();
        supervisor.reset();
        state.ResumeTiming();
    }
    // Up to the child's exit, which the timed boot does not wait for.
    state.counters["device_cpu_ms"] =
        benchmark::Counter((childrenCpuSeconds() - childrenCpuBefore) * 1e3 / double(state.iterations()));
}

void thousandAppsWarm(benchmark::State& state) {
    boot(state, false);
}
// Real time decides the iterations: the bench's own CPU time is a small part of a boot.
BENCHMARK(thousandAppsWarm)->Name("boot/thousandAppsWarm")->UseRealTime()->Unit(benchmark::kMillisecond);

void thousandAppsCold(benchmark::State& state) {
    boot(state, true);
}
BENCHMARK(thousandAppsCold)->Name("boot/thousandAppsCold")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
