#include "bench/BenchCores.h"

#include <sched.h>

namespace {

cpu_set_t& givenCores() {
    static cpu_set_t given = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) != 0)
            CPU_SET(0, &set);
        return set;
    }();
    return given;
}

} // namespace

namespace benchCores {

void pinToOne() {
    const cpu_set_t& given = givenCores();
    cpu_set_t one;
    CPU_ZERO(&one);
    const int cpu = sched_getcpu();
    if (cpu >= 0 && CPU_ISSET(cpu, &given))
        CPU_SET(cpu, &one);
    else
        one = given;
    sched_setaffinity(0, sizeof one, &one);
}

void useGiven() {
    sched_setaffinity(0, sizeof(cpu_set_t), &givenCores());
}

} // namespace benchCores
