#pragma once

#include "bench/BenchDevice.h"

namespace benchmark {
class State;
}

// Lets one second of device time pass per iteration on the device as it stands.
void measureDeviceSeconds(benchmark::State& state, BenchDevice& device);
