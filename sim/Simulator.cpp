/*
 * Sets up a device root on the host, boots SpringBoard in this process and carries out scenario
 * commands on it. The constructor makes the root and installs it as the process's current
 * DeviceFileSystem, which the copying steps then write through. boot() ties the rest together in a
 * fixed order: resources, process-wide objects, extension, launch. The extension is a library
 * opened at run time, so its state is read and changed through functions looked up by name in it.
 * A step that cannot be done mostly throws ScenarioError, which stops the script at that line.
 */
#include "sim/Simulator.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/NSProcessInfo.h"
#include "host/foundation/RegularFile.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/UserDefaults.h"
#include "host/foundation/WallClock.h"
#include "host/render/Renderer.h"
#include "sim/BuildPaths.h"
#include "sim/CommandRegistry.h"
#include "sim/SpringBoardBoot.h"
#include "sim/TemporaryRoot.h"
#include "tweak/ExtensionInterface.h"

#include <dlfcn.h>
#include <iostream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

void createDeviceFolder(const DeviceFileSystem& files, const std::string& devicePath) {
    if (ErrorOr<void> created = files.createDirectories(devicePath); !created)
        throw ScenarioError("cannot create the device folder " + devicePath + ": " + created.error());
}

// The host file is read whole, under the device file system's own size limit, before the device
// path is touched, so a failed read leaves no half-written file.
void copyDeviceFile(const DeviceFileSystem& files, const fs::path& from, const std::string& devicePath) {
    ErrorOr<std::string> bytes = readRegularFile(from, DeviceFileSystem::maxFileBytes);
    if (!bytes)
        throw ScenarioError("cannot copy the device resource " + from.string() + ": it " + bytes.error());
    if (ErrorOr<void> written = files.writeFileAtomically(devicePath, *bytes); !written)
        throw ScenarioError("cannot write the device file " + devicePath + ": " + written.error());
}

} // namespace

Simulator::Simulator(std::optional<fs::path> root, std::ostream& out)
    : m_out(out), m_profile(DeviceProfile::defaultProfile()) {
    if (root) {
        // A relative root is resolved once, here; a later change of working directory does not
        // move the device.
        m_root = fs::absolute(*root);
        fs::create_directories(m_root);
    } else {
        // Owned by the simulator, so this folder goes when the simulator does. A root given by the
        // caller is left in place.
        m_temporaryRoot = std::make_unique<TemporaryRoot>();
        m_root = m_temporaryRoot->path();
    }
    // copyResources() dereferences the current file system without a check, so a root must be
    // installed before anything is copied.
    DeviceFileSystem::setCurrent(m_root);
    setLanguages({"en"});
}

// Defaulted here rather than in the header, which only forward-declares the JSON type: deleting
// the fixture needs the complete type.
Simulator::~Simulator() = default;

void Simulator::setLanguages(const std::vector<std::string>& languages) {
    UserDefaults::standard().setStringArray("AppleLanguages", languages);
}

void Simulator::setWallClock(const std::string& dateTime) {
    if (!WallClock::current().setDateTime(dateTime))
        throw ScenarioError("the clock takes YYYY-MM-DDTHH:MM:SS in the years 0001 to 4000, not \"" +
                            dateTime + "\"");
}

void Simulator::boot() {
    // Both refusals come before any copying or setup, so a refused boot leaves the device as it
    // was.
    if (m_booted)
        throw ScenarioError("the device is already booted");
    if (NSProcessInfo::processName() != "SpringBoard")
        throw ScenarioError("SpringBoard never runs in the Settings app's process");
    copyResources();
    SpringBoardSetup setup = prepareSpringBoardProcess(m_profile, fixture());
    // Empty unless a test set it, and calling an empty std::function would throw.
    if (m_beforeExtensionLoads)
        m_beforeExtensionLoads();
    loadExtension();
    // Set after the extension has loaded, so a failed load leaves the device unbooted, and before
    // the launch, so code that asks booted() during the launch is told yes.
    m_booted = true;
    launchSpringBoardProcess(setup);
    RunLoop::main().runPending();
}

// Through the device's file system, like every write into the root: a symlink planted in the root cannot
// lead the copy outside it.
void Simulator::copyResources() {
    DeviceFileSystem& files = *DeviceFileSystem::current();
    // The folders every device has, and that nothing creates: preference files go straight in.
    createDeviceFolder(files, "/var/mobile/Library/Preferences");
    fs::path resources = buildPaths::resources();
    std::error_code error;
    // A folder is visited before its contents, so it exists on the device by the time its files
    // are written. The error-code forms do not throw: a failed step ends the loop and is reported
    // below it.
    for (fs::recursive_directory_iterator entry(resources, error), end; !error && entry != end;
         entry.increment(error)) {
        // The path below the resources folder becomes an absolute device path:
        // RESOURCES/Library/a.plist is written to /Library/a.plist.
        std::string devicePath =
            (fs::path("/") / entry->path().lexically_relative(resources)).generic_string();
        if (entry->is_directory())
            createDeviceFolder(files, devicePath);
        else
            copyDeviceFile(files, entry->path(), devicePath);
    }
    // Without this check, a walk that broke off midway would pass for a complete copy.
    if (error)
        throw ScenarioError("cannot copy the device resources: " + error.message());
}

// The hooking platform loads the extension into SpringBoard before SpringBoard's launch runs.
void Simulator::loadExtension() {
    // The kept handle makes a second call do nothing, so callers need not track whether the
    // library is loaded.
    if (m_extension)
        return;
    // RTLD_NOW makes an unresolved symbol fail here, with a message, instead of at its first call.
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so they are looked up
    // through this handle.
    m_extension = dlopen(buildPaths::extension().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_extension)
        throw ScenarioError(std::string("cannot load the extension: ") + dlerror());
}

nlohmann::ordered_json Simulator::extensionState() const {
    using State = const char* (*)();
    // The handle is tested first because dlsym given a null one may search the whole process
    // instead of failing. With no library or no such symbol, the answer is a null document.
    auto state = m_extension ? reinterpret_cast<State>(dlsym(m_extension, TRIVELA_EXTENSION_STATE)) : nullptr;
    return state ? nlohmann::ordered_json::parse(state()) : nlohmann::ordered_json();
}

void Simulator::setExtensionState(const nlohmann::json& fields) {
    using SetState = const char* (*)(const char*);
    auto setState =
        m_extension ? reinterpret_cast<SetState>(dlsym(m_extension, TRIVELA_SET_EXTENSION_STATE)) : nullptr;
    if (!setState)
        throw ScenarioError("the extension is not loaded");
    // The setter answers null when it took the fields, otherwise the reason it refused. The JSON
    // text is a temporary that is gone after the call, so the extension must not keep the pointer.
    if (const char* refused = setState(fields.dump().c_str()))
        throw ScenarioError(std::string("the extension's state: ") + refused);
}

// Frees the fixture set before, so a pointer taken earlier from fixture() must not be used after
// this.
void Simulator::setFixture(nlohmann::json fixture) {
    m_fixture = std::make_unique<nlohmann::json>(std::move(fixture));
}

void Simulator::runRouted(const ScenarioLine& line) {
    line.command->run(*this, line.arguments);
}

void Simulator::wait(double seconds) {
    RunLoop::main().runFor(seconds);
}

Surface Simulator::frame(double scale) {
    return Renderer(CGFloat(scale)).renderScreen();
}

nlohmann::ordered_json Simulator::dumpDocument(const std::string& name) {
    const DumpSpec* dump = CommandRegistry::shared().dump(name);
    if (!dump)
        throw ScenarioError("unknown dump \"" + name + "\"");
    // Runs the dump in this process only: for a gathered dump such as sounds, that is this
    // process's part, not yet merged with others.
    return dump->dump(*this);
}

void Simulator::record(const CommandArguments&) {
    throw ScenarioError("record runs on a supervised device: trivela-sim run");
}

void Simulator::respring() {
    throw ScenarioError("respring restarts SpringBoard's process, which a device in one process cannot: "
                        "run the scenario with trivela-sim run");
}

void Simulator::warn(const std::string& message) {
    // Flushed first so that, where both streams end in one place, the warning follows the output
    // of the lines before it.
    m_out.flush();
    std::cerr << m_location << ": warning: " << message << "\n";
}

void Simulator::emit(const nlohmann::ordered_json& document) {
    // Text enters valid (ValidText.h); replacing is the last guard, so that a dump never throws.
    m_out << document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    // A reader at the other end of a pipe gets each document as soon as it is written.
    m_out.flush();
}
