#include "host/foundation/PropertyList.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A settings file of n keys, as the extension reads it at every decision: the time per key must stay flat
// as n grows (it once grew with n, so 30,000 keys took over a minute to boot).
void BM_ReadSettingsOfManyKeys(benchmark::State& state) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (int i = 0; i < state.range(0); ++i)
        xml +=
            "<key>org.example.app" + std::to_string(i) + "</key><dict><key>hide_perapp</key><true/></dict>";
    xml += "</dict></plist>";
    for (auto _ : state)
        benchmark::DoNotOptimize(propertyList::read(xml));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * std::int64_t(xml.size()));
}
BENCHMARK(BM_ReadSettingsOfManyKeys)->RangeMultiplier(10)->Range(100, 30000)->Unit(benchmark::kMillisecond);

} // namespace
