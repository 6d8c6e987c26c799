#pragma once

// The cores a benchmark run may use are those it was started on (`taskset -c 2-14`, or every core):
// the harness pins its figures to one of them, and a row that runs several processes by design gives them
// all back, never more than the run was given.
namespace benchCores {

// Remembers the cores the process was given, then pins it to the one it runs on.
void pinToOne();
// Back to every core the process was given at its start.
void useGiven();

} // namespace benchCores
