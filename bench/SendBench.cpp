#include "bench/VirtualCounter.h"
#include "host/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

class BenchCounter : public NSObject {
    TRIVELA_OBJECT(BenchCounter, NSObject)
public:
    NSInteger next() { return ++m_count; }

private:
    NSInteger m_count = 0;
};

} // namespace

TRIVELA_CLASS(BenchCounter, [](ClassBuilder<BenchCounter>& cls) { cls.method<&BenchCounter::next>("next"); });

namespace {

// The anchor: a C++ virtual call whose implementation lives in another file, so that the compiler cannot
// inline or guess it.
void virtualCall(benchmark::State& state) {
    std::unique_ptr<VirtualCounter> counter = makeVirtualCounter();
    for (auto _ : state)
        benchmark::DoNotOptimize(counter->next());
}
BENCHMARK(virtualCall)->Name("runtime/virtualCall");

void sendMadeSelector(benchmark::State& state) {
    const id counter = alloc<BenchCounter>();
    static const SEL next("next");
    for (auto _ : state)
        benchmark::DoNotOptimize(send<NSInteger>(counter, next));
}
BENCHMARK(sendMadeSelector)->Name("runtime/sendMadeSelector");

// As all code sends: the selector written as a literal at the call site.
void sendLiteral(benchmark::State& state) {
    const id counter = alloc<BenchCounter>();
    for (auto _ : state)
        benchmark::DoNotOptimize(send<NSInteger>(counter, "next"));
}
BENCHMARK(sendLiteral)->Name("runtime/sendLiteral");

} // namespace
