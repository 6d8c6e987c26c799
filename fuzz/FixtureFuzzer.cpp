#include "host/foundation/ValidText.h"
#include "sim/DeviceProfile.h"
#include "sim/fixtures/Fixture.h"

#include <cstdint>
#include <nlohmann/json.hpp>

// The fixture reader, as the fixture command feeds it: valid text, parsed as JSON, then read field by
// field. A bad fixture is a FixtureError naming the field; anything else escaping is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = validText(std::string_view(reinterpret_cast<const char*>(data), size));
    nlohmann::json fixture = nlohmann::json::parse(text, nullptr, false);
    if (fixture.is_discarded())
        return 0;
    try {
        const DeviceProfile* profile = fixtureProfile(fixture);
        setupFromFixture(fixture, profile ? *profile : DeviceProfile::defaultProfile());
    } catch (const FixtureError&) {
    }
    return 0;
}
