/*
 * Sets up the one simulated device that a benchmark process works on and drives it with scenario
 * lines. The first withBadgedApps call builds it: the app fixture, the settings file copied into
 * the device root, the boot and a short wait. The panel helpers then send their taps and waits
 * through run, and openPanel checks the extension's state to be sure that its tap worked.
 */
#include "bench/BenchDevice.h"

#include "tweak/core/Identifiers.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The first apps carry the identifiers of the fixture's per-app entries, as a user's own apps would.
const char* const ownApps[] = {
    "com.apple.MobileSMS",  "com.apple.mobilecal",         "com.apple.mobileslideshow",
    "com.apple.camera",     "com.apple.MobileAddressBook", "com.apple.mobiletimer",
    "com.apple.Maps",       "com.apple.mobilenotes",       "com.apple.reminders",
    "com.apple.Photo-Booth"};

nlohmann::json fixtureWithBadgedApps(int count) {
    nlohmann::json apps = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::size_t own = std::size(ownApps);
        // Index 9 still takes com.apple.Photo-Booth, index 10 becomes com.example.app10; the
        // badges run from 1 to 30 and start again at index 30.
        const std::string bundle = std::size_t(i) < own ? ownApps[i] : "com.example.app" + std::to_string(i);
        apps.push_back({{"bundle", bundle}, {"name", "App " + std::to_string(i)}, {"badge", 1 + i % 30}});
    }
    return {{"device", "ipad-air2"}, {"apps", apps}};
}

} // namespace

fs::path settingsFixture() {
    return fs::path(TRIVELA_SOURCE_DIR) / "bench/fixtures/settings.plist";
}

void rewriteLikeTheSettingsPane(const fs::path& file, bool variant) {
    std::ifstream fixture(settingsFixture(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    if (variant)
        bytes += "\n";
    const fs::path temporary = file.string() + ".new";
    // The stream is a temporary, closed at the end of this statement, so its buffer is written out
    // before the rename shows the file to a reader.
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << bytes;
    fs::rename(temporary, file);
}

BenchDevice& BenchDevice::withBadgedApps(int badgedApps) {
    static std::unique_ptr<BenchDevice> device;
    // Later calls get this same device, whatever count they pass.
    if (!device)
        device.reset(new BenchDevice(badgedApps));
    return *device;
}

BenchDevice::BenchDevice(int badgedApps) : m_simulator(std::nullopt, m_out), m_runner(m_simulator) {
    m_simulator.setFixture(fixtureWithBadgedApps(badgedApps));
    // relative_path drops a leading slash; joined with an absolute path, the simulator's root
    // would be discarded.
    m_settings = m_simulator.root() / fs::path(SettingsPath).relative_path();
    fs::create_directories(m_settings.parent_path());
    fs::copy_file(settingsFixture(), m_settings, fs::copy_options::overwrite_existing);
    run("boot");
    run("wait 2");
}

void BenchDevice::rewriteSettings(bool variant) {
    rewriteLikeTheSettingsPane(m_settings, variant);
}

// Clearing the output after each line keeps the stream from growing over many iterations.
void BenchDevice::run(const std::string& line) {
    m_runner.runLine(line);
    m_out.str("");
}

bool BenchDevice::panelShown() const {
    nlohmann::ordered_json state = m_simulator.extensionState();
    return state.is_object() && state.at("isShow").get<bool>();
}

void BenchDevice::openAndClosePanel() {
    run("tap-item");
    run("wait 0.6");
    run("tap 384 900");
    run("wait 0.6");
}

void BenchDevice::openPanel() {
    run("tap-item");
    run("wait 1");
    if (!panelShown())
        throw std::runtime_error("the panel did not open");
}
