#include "sim/Simulator.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/NSProcessInfo.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/UserDefaults.h"
#include "host/foundation/WallClock.h"
#include "sim/BuildPaths.h"
#include "sim/CommandRegistry.h"
#include "sim/SpringBoardBoot.h"

#include <cstdlib>
#include <dlfcn.h>
#include <iostream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryRoot() {
    std::string pattern = (fs::temp_directory_path() / "trivela-device-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw ScenarioError("cannot create a temporary device root");
    return pattern;
}

} // namespace

Simulator::Simulator(std::optional<fs::path> root, std::ostream& out)
    : m_out(out), m_profile(DeviceProfile::defaultProfile()) {
    if (root) {
        m_root = fs::absolute(*root);
        fs::create_directories(m_root);
    } else {
        m_root = makeTemporaryRoot();
        m_temporaryRoot = true;
    }
    DeviceFileSystem::setCurrent(m_root);
    setLanguages({"en"});
}

Simulator::~Simulator() {
    if (!m_temporaryRoot)
        return;
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void Simulator::setLanguages(const std::vector<std::string>& languages) {
    UserDefaults::standard().setStringArray("AppleLanguages", languages);
}

void Simulator::setWallClock(const std::string& dateTime) {
    if (!WallClock::current().setDateTime(dateTime))
        throw ScenarioError("the clock takes YYYY-MM-DDTHH:MM:SS, not \"" + dateTime + "\"");
}

void Simulator::boot() {
    if (m_booted)
        throw ScenarioError("the device is already booted");
    if (NSProcessInfo::processName() != "SpringBoard")
        throw ScenarioError("SpringBoard never runs in the Settings app's process");
    copyResources();
    SpringBoardSetup setup = prepareSpringBoardProcess(m_profile, fixture());
    if (m_beforeExtensionLoads)
        m_beforeExtensionLoads();
    loadExtension();
    m_booted = true;
    launchSpringBoardProcess(setup);
    RunLoop::main().runPending();
}

void Simulator::copyResources() {
    std::error_code error;
    // The folders every device has, and that nothing creates: preference files go straight in.
    fs::create_directories(m_root / "var/mobile/Library/Preferences", error);
    fs::copy(buildPaths::resources(), m_root,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error)
        throw ScenarioError("cannot copy the device resources: " + error.message());
}

// The hooking platform loads the extension into SpringBoard before SpringBoard's launch runs.
void Simulator::loadExtension() {
    if (m_extension)
        return;
    m_extension = dlopen(buildPaths::extension().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_extension)
        throw ScenarioError(std::string("cannot load the extension: ") + dlerror());
}

void* Simulator::extensionSymbol(const char* name) const {
    return m_extension ? dlsym(m_extension, name) : nullptr;
}

void Simulator::setFixture(nlohmann::json fixture) {
    m_fixture = std::make_unique<nlohmann::json>(std::move(fixture));
}

void Simulator::wait(double seconds) {
    RunLoop::main().runFor(seconds);
}

void Simulator::warn(const std::string& message) {
    m_out.flush();
    std::cerr << m_location << ": warning: " << message << "\n";
}

void Simulator::emit(const nlohmann::ordered_json& document) {
    m_out << document.dump() << "\n";
    m_out.flush();
}
