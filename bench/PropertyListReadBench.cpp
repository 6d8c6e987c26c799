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

// A dictionary whose every key is written three times in a row: libplist's reader takes time that grows
// with the square of the number of repeated keys (30,000 keys took 30 to 100 s in the suite).
void BM_ReadRepeatedKeys(benchmark::State& state) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (int i = 0; i < state.range(0); ++i) {
        for (int r = 0; r < 3; ++r)
            xml += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(r) + "</integer>";
    }
    xml += "</dict></plist>";
    for (auto _ : state)
        benchmark::DoNotOptimize(propertyList::read(xml));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_ReadRepeatedKeys)->Arg(3000)->Arg(30000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
