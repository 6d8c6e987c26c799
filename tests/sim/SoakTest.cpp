#include "tests/support/Soak.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::uint32_t number(const char* variable, std::uint32_t otherwise) {
    const char* text = std::getenv(variable);
    return text ? std::uint32_t(std::strtoul(text, nullptr, 10)) : otherwise;
}

void report(std::uint32_t seed, const SoakFigures& figures) {
    std::cout << "soak seed " << seed << ": " << figures.events << " events (" << figures.refused
              << " refused, " << figures.withPanelOpen << " with the panel open), " << figures.deviceSeconds
              << " s of device time\n";
}

// One boot of the device on the shared root, in a process of its own as SpringBoard is: the extension's
// globals start afresh and only the files remain. Answers whether every invariant held.
bool soakOneBoot(const std::filesystem::path& root, std::uint32_t seed, int events) {
    std::cout.flush(); // or the child would print what the parent has buffered again
    pid_t child = fork();
    if (child == 0) {
        SimulatedDevice device(root);
        SoakFigures figures = soak(device, seed, events);
        report(seed, figures);
        for (const std::string& violation : figures.violations)
            std::cout << "seed " << seed << ", " << violation << "\n";
        bool held = figures.violations.empty() && figures.events == events && !testing::Test::HasFailure();
        std::cout.flush();
        _exit(held ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A bounded soak of random use over several boots of one device; TRIVELA_SOAK_SEED replays a run,
// TRIVELA_SOAK_EVENTS makes it longer (the long runs go by hand, in a sanitizer build). Each boot keeps the
// settings file, passcode and all, that the boot before left.
TEST(Soak, RandomUseKeepsEveryInvariantAcrossReboots) {
    std::uint32_t seed = number("TRIVELA_SOAK_SEED", std::random_device()());
    auto events = int(number("TRIVELA_SOAK_EVENTS", 200));
    constexpr int boots = 4;
    std::cout << "soak seed " << seed << " (replay with TRIVELA_SOAK_SEED=" << seed << ")\n";
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("trivela-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    for (int boot = 0; boot < boots; ++boot)
        EXPECT_TRUE(soakOneBoot(root, seed + std::uint32_t(boot), events / boots))
            << "boot " << boot + 1 << " of seed " << seed
            << " broke an invariant (its lines above say which)";
    std::filesystem::remove_all(root);
}

} // namespace
