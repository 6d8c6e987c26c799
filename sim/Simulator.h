#pragma once

#include "sim/DeviceProfile.h"
#include "sim/ScenarioDevice.h"
#include "sim/TemporaryRoot.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One simulated device: its root folder, its profile and fixture, and the SpringBoard process once
// booted. Scenario commands act on it: the whole device in one process (tests), or one process of a device
// under the supervisor.
class Simulator final : public ScenarioDevice {
public:
    // Without a root, a fresh temporary one is made and removed again at the end.
    Simulator(std::optional<std::filesystem::path> root, std::ostream& out);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    std::ostream& out() override { return m_out; }
    const std::filesystem::path& root() const { return m_root; }

    const DeviceProfile& profile() const { return m_profile; }
    void setProfile(const DeviceProfile& profile) { m_profile = profile; }
    const nlohmann::json* fixture() const { return m_fixture.get(); }
    void setFixture(nlohmann::json fixture);
    void setLanguages(const std::vector<std::string>& languages);
    // Throws ScenarioError on a malformed date.
    void setWallClock(const std::string& dateTime);

    // Runs at boot once the device is set up, just before the extension loads: where a package loaded
    // earlier would install its own hooks, for tests that watch what the extension's hooks pass on.
    void setBeforeExtensionLoads(std::function<void()> action) { m_beforeExtensionLoads = std::move(action); }

    bool booted() const override { return m_booted; }
    // Launches SpringBoard with the extension loaded.
    void boot();
    // Every route leads to this process.
    void runRouted(const ScenarioLine& line) override;
    void wait(double seconds) override;
    Surface frame(double scale) override;
    // A process cannot start itself again: only the supervisor restarts SpringBoard.
    void respring() override;
    nlohmann::ordered_json dumpDocument(const std::string& name) override;
    void record(const CommandArguments& args) override;
    // The loaded extension's own state (`dump extension`); null before it loads.
    nlohmann::ordered_json extensionState() const;
    // Puts fields of the extension's state in place for a test; throws ScenarioError when one is refused.
    void setExtensionState(const nlohmann::json& fields);
    // Writes one JSON document on one line.
    void emit(const nlohmann::ordered_json& document);
    // A line that runs but probably not as meant: told on standard error, at the line being run.
    void warn(const std::string& message);
    void setLocation(std::string location) override { m_location = std::move(location); }

    // What every process of the device does first: the built resources into the device root, and the
    // library loaded as the hooking platform (in SpringBoard) or as a preference bundle (in Settings)
    // loads it.
    void copyResources();
    void loadExtension();

private:
    std::filesystem::path m_root;
    std::unique_ptr<TemporaryRoot> m_temporaryRoot;
    std::ostream& m_out;
    DeviceProfile m_profile;
    std::unique_ptr<nlohmann::json> m_fixture;
    bool m_booted = false;
    void* m_extension = nullptr;
    std::function<void()> m_beforeExtensionLoads;
    std::string m_location = "trivela-sim";
};
