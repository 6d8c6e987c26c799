#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

// A benchmark's result: nanoseconds of real time per iteration (the median of the repetitions), bytes for
// a memory figure, or why it could not run.
struct Measurement {
    double nanoseconds = 0;
    std::string error;
};
using Measurements = std::map<std::string, Measurement>;

// The benchmark groups; each runs in a process of its own, as a device of its own needs.
const std::vector<std::string>& benchmarkGroups();

// Prints one table of every figure with its goal, its ratio to the anchor measured in the same run, and a
// mark on each figure that misses its goal. Answers the number of misses.
int printFigures(const Measurements& measurements, std::ostream& out);
