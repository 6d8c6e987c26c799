#include "tests/support/Soak.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

std::uint32_t number(const char* variable, std::uint32_t otherwise) {
    const char* text = std::getenv(variable);
    return text ? std::uint32_t(std::strtoul(text, nullptr, 10)) : otherwise;
}

// A bounded soak of random use; TRIVELA_SOAK_SEED replays a run, TRIVELA_SOAK_EVENTS makes it longer
// (the long runs go by hand, in a sanitizer build).
TEST(Soak, RandomUseKeepsEveryInvariant) {
    std::uint32_t seed = number("TRIVELA_SOAK_SEED", std::random_device()());
    auto events = int(number("TRIVELA_SOAK_EVENTS", 200));
    std::cout << "soak seed " << seed << " (replay with TRIVELA_SOAK_SEED=" << seed << ")\n";
    SimulatedDevice device;
    SoakFigures figures = soak(device, seed, events);
    for (const std::string& violation : figures.violations)
        ADD_FAILURE() << "seed " << seed << ", " << violation;
    EXPECT_EQ(figures.events, events);
    std::cout << "soak: " << figures.events << " events (" << figures.refused << " refused, "
              << figures.withPanelOpen << " with the panel open), " << figures.deviceSeconds
              << " s of device time\n";
}

} // namespace
