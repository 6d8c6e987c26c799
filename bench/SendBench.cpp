#include "host/runtime/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

// The anchor: the cheapest dynamic dispatch C++ has.
class Counter {
public:
    virtual ~Counter() = default;
    virtual NSInteger next() { return ++m_count; }

private:
    NSInteger m_count = 0;
};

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

void virtualCall(benchmark::State& state) {
    Counter counter;
    Counter* target = &counter;
    for (auto _ : state) {
        benchmark::DoNotOptimize(target);
        benchmark::DoNotOptimize(target->next());
    }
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
