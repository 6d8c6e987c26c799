/*
 * Chooses the processor cores a benchmark process and its helpers run on, all worked out from the
 * affinity mask read at the first call and kept in a static for the life of the process.
 */
#include "bench/BenchCores.h"

#include <sched.h>
#include <unistd.h>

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
    // Reading the mask before pinning matters: read afterwards, it would hold one core, and
    // useGiven could not widen it again.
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

cpu_set_t besideTheRun() {
    const cpu_set_t& given = givenCores();
    if (CPU_COUNT(&given) != 1)
        return given;
    cpu_set_t others;
    CPU_ZERO(&others);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    // With core 3 given and 8 online, this collects 0-2 and 4-7.
    for (int cpu = 0; cpu < online && cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &given))
            CPU_SET(cpu, &others);
    }
    return CPU_COUNT(&others) > 0 ? others : given;
}

} // namespace benchCores
