/*
 * Supplies a counter reachable only through its abstract base, counting up from 1.
 */
#include "bench/VirtualCounter.h"

namespace {

class Counting : public VirtualCounter {
public:
    long next() override { return ++m_count; }

private:
    long m_count = 0;
};

} // namespace

std::unique_ptr<VirtualCounter> makeVirtualCounter() {
    return std::make_unique<Counting>();
}
