#include "bench/BenchCores.h"
#include "bench/Figures.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Keeps the median of each benchmark's repetitions (or its only run) and writes them as lines of
// "name<TAB>nanoseconds" or "name<TAB>!error" for the parent process. A benchmark that counts "bytes"
// gives those instead of its time.
class MedianCollector : public benchmark::BenchmarkReporter {
public:
    explicit MedianCollector(FILE* out) : m_out(out) {}
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                std::fprintf(m_out, "%s\t!%s\n", name.c_str(), run.error_message.c_str());
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool only = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !only)
                continue;
            const auto bytes = run.counters.find("bytes");
            const double value =
                bytes != run.counters.end()
                    ? bytes->second.value
                    : run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            std::fprintf(m_out, "%s\t%.3f\n", name.c_str(), value);
        }
        std::fflush(m_out);
    }

private:
    FILE* m_out;
};

void readMeasurements(FILE* in, Measurements& measurements) {
    char line[4096];
    while (std::fgets(line, sizeof line, in)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        const auto tab = text.find('\t');
        if (tab == std::string::npos)
            continue;
        Measurement& measurement = measurements[text.substr(0, tab)];
        const std::string value = text.substr(tab + 1);
        if (value.starts_with("!"))
            measurement.error = value.substr(1);
        else
            measurement.nanoseconds = std::stod(value);
    }
}

// Rows of a few nanoseconds measured against an anchor of their own group: their repetitions run in random
// order, one row's next to another's, so that the machine's load, which changes from second to second,
// falls on the rows and their anchor alike. (Device groups keep their order: their rows share one device.)
void interleaveRepetitionsOf(const std::string& group) {
    if (group != "runtime")
        return;
    char program[] = "trivela-bench";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char* arguments[] = {program, interleave, nullptr};
    int count = 2;
    benchmark::Initialize(&count, arguments);
}

// A device boots once per process and the extension's globals live as long as the process, so each group
// of benchmarks runs in a child process of its own.
void runGroup(const std::string& group, Measurements& measurements) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    std::cerr << "trivela-bench: " << group << "..." << std::endl;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        interleaveRepetitionsOf(group);
        FILE* out = fdopen(pipeEnds[1], "w");
        MedianCollector collector(out);
        benchmark::RunSpecifiedBenchmarks(&collector, "^" + group + "/");
        std::fclose(out);
        _exit(0);
    }
    close(pipeEnds[1]);
    FILE* in = fdopen(pipeEnds[0], "r");
    readMeasurements(in, measurements);
    std::fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::cerr << "trivela-bench: the " << group << " benchmarks ended abnormally" << std::endl;
}

bool hasFlag(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

} // namespace

// `trivela-bench` prints the table of figures; with --benchmark_filter it runs the chosen benchmarks in
// Google Benchmark's own way instead (all of one group at most: a device boots once per process).
int main(int argc, char** argv) {
    // One core, the one we started on, so that the figures and their anchors see the same machine.
    benchCores::pinToOne();
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    if (!hasFlag(argc, argv, "--benchmark_repetitions"))
        arguments.push_back(repetitions.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;
    if (hasFlag(argc, argv, "--benchmark_filter")) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    Measurements measurements;
    for (const std::string& group : benchmarkGroups())
        runGroup(group, measurements);
    const int misses = printFigures(measurements, std::cout);
    std::cout << (misses ? std::to_string(misses) + " figure(s) miss their goal"
                         : "every figure meets its goal")
              << "\n";
    return 0;
}
