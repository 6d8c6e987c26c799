#pragma once

#include <sched.h>

// The cores a benchmark run may use are those it was started on (`taskset -c 2-14`, or every core):
// the harness pins its figures to one of them, and a row that runs several processes by design gives them
// all back, never more than the run was given.
namespace benchCores {

// Remembers the cores the process was given, then pins it to the one it runs on.
void pinToOne();
// Back to every core the process was given at its start.
void useGiven();
// The cores for a program that runs beside the device as a user's would (a browser): the given ones, or,
// when the run was given a single core, every other core, so that the device keeps its core to itself.
cpu_set_t besideTheRun();

} // namespace benchCores
