#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PropertyList.h"
#include "host/foundation/PropertyListFile.h"
#include "sim/CommandRegistry.h"
#include "sim/PlistJson.h"
#include "sim/Simulator.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/PasscodeDigest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// As the settings pane writes: the whole dictionary read, changed and written back atomically.
void updateSettings(const std::function<void(PlistDictionary&)>& change) {
    PlistDictionary settings = dictionaryWithContentsOfFile(SettingsPath).value_or(PlistDictionary());
    change(settings);
    DeviceFileSystem::current()->createDirectories("/var/mobile/Library/Preferences");
    if (!writeToFileAtomically(settings, SettingsPath))
        throw ScenarioError("cannot write the settings file");
}

void mergeSettings(const std::string& text) {
    std::string error;
    std::optional<PlistValue> value = plistJson::parse(text, error);
    if (!value)
        throw ScenarioError("settings takes a JSON object: " + error);
    const PlistDictionary* entries = value->asDictionary();
    if (!entries)
        throw ScenarioError("settings takes a JSON object, not " + text);
    updateSettings([&](PlistDictionary& settings) {
        for (const auto& [key, entry] : *entries)
            settings.set(key, entry);
    });
}

void copySettingsFile(const std::string& hostFile) {
    std::ifstream source(hostFile, std::ios::binary);
    if (!source)
        throw ScenarioError("cannot read " + hostFile);
    std::ostringstream bytes;
    bytes << source.rdbuf();
    DeviceFileSystem& files = *DeviceFileSystem::current();
    files.createDirectories("/var/mobile/Library/Preferences");
    if (!files.writeFileAtomically(SettingsPath, bytes.str()))
        throw ScenarioError("cannot write the settings file");
}

// Only the stored form is written, never the digits.
void storePasscode(const std::string& digits) {
    bool fourDigits = digits.size() == 4 && digits.find_first_not_of("0123456789") == std::string::npos;
    if (!fourDigits)
        throw ScenarioError("passcode takes four digits");
    updateSettings([&](PlistDictionary& settings) {
        settings.set("password", PlistValue::string(passcodeDigest(digits)));
    });
}

nlohmann::ordered_json dumpSettings() {
    DeviceFileSystem& files = *DeviceFileSystem::current();
    auto path = files.hostPath(SettingsPath);
    if (!path || !files.fileExists(SettingsPath))
        return nullptr;
    std::optional<PlistValue> settings = propertyList::readFile(*path);
    return settings ? plistJson::toJson(*settings) : nullptr;
}

} // namespace

// The settings file, changed as the settings pane changes it.
TRIVELA_SIM_COMMANDS(Settings) {
    registry.add({"settings", "JSON", 1, 1, CommandPhase::Any, true,
                  [](Simulator&, const CommandArguments& args) { mergeSettings(args[0]); }});
    registry.add(
        {"unset", "KEY", 1, 1, CommandPhase::Any, false, [](Simulator&, const CommandArguments& args) {
             updateSettings([&](PlistDictionary& settings) { settings.erase(args[0]); });
         }});
    registry.add({"passcode", "DIGITS", 1, 1, CommandPhase::Any, false,
                  [](Simulator&, const CommandArguments& args) { storePasscode(args[0]); }});
    registry.add({"settings-file", "PATH", 1, 1, CommandPhase::Any, false,
                  [](Simulator&, const CommandArguments& args) { copySettingsFile(args[0]); }});
    registry.addDump({"settings", [](Simulator&) { return dumpSettings(); }});
}
