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

// Files that a hostile or careless writer may leave, each of n units, from a sixteenth of the most the
// reader takes (its node or size limit) to that most: the time per unit must stay flat. libplist's own
// dictionary walked to a repeated key's place (30,000 keys written three times took 20 s) and moved the
// rest of a string at each entity (a 4 MB string of entities: half a minute).
enum class HostileShape { KeysThriceEach, DistinctKeys, EntitiesInAString, ArrayOfBooleans };

std::string xmlOfShape(HostileShape shape, std::int64_t units) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    xml += shape == HostileShape::ArrayOfBooleans     ? "<array>"
           : shape == HostileShape::EntitiesInAString ? "<string>"
                                                      : "<dict>";
    for (std::int64_t i = 0; i < units; ++i) {
        std::string key = "<key>k" + std::to_string(i) + "</key>";
        switch (shape) {
        case HostileShape::KeysThriceEach:
            for (const char* value : {"<false/>", "<integer>1</integer>", "<true/>"})
                xml += key + value;
            break;
        case HostileShape::DistinctKeys:
            xml += key + "<true/>";
            break;
        case HostileShape::EntitiesInAString:
            xml += "&amp;";
            break;
        case HostileShape::ArrayOfBooleans:
            xml += "<true/>";
            break;
        }
    }
    xml += shape == HostileShape::ArrayOfBooleans     ? "</array>"
           : shape == HostileShape::EntitiesInAString ? "</string>"
                                                      : "</dict>";
    return xml + "</plist>";
}

void BM_ReadHostileXml(benchmark::State& state, HostileShape shape) {
    const std::string xml = xmlOfShape(shape, state.range(0));
    for (auto _ : state) {
        std::optional<PlistValue> value = propertyList::read(xml);
        if (!value)
            state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * std::int64_t(xml.size()));
}
BENCHMARK_CAPTURE(BM_ReadHostileXml, KeysThriceEach, HostileShape::KeysThriceEach)
    ->Arg(2730)
    ->Arg(43690)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadHostileXml, DistinctKeys, HostileShape::DistinctKeys)
    ->Arg(8191)
    ->Arg(131071)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadHostileXml, EntitiesInAString, HostileShape::EntitiesInAString)
    ->Arg(52000)
    ->Arg(838000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadHostileXml, ArrayOfBooleans, HostileShape::ArrayOfBooleans)
    ->Arg(16383)
    ->Arg(262143)
    ->Unit(benchmark::kMillisecond);

} // namespace
