/*
 * Answers whether AVX2 loops may run, from what the processor has and a switch.
 */
#include "host/render/WideVectors.h"

#include <atomic>

namespace {

std::atomic<bool> wideVectorsAllowed{true};

} // namespace

bool useWideVectors() {
#ifdef TRIVELA_WIDE_VECTORS
    // The processor is asked once; the switch is read at every call.
    static const bool available = __builtin_cpu_supports("avx2");
    return available && wideVectorsAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void allowWideVectors(bool allowed) {
    wideVectorsAllowed.store(allowed, std::memory_order_relaxed);
}
