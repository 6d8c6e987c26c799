/*
 * Registers the scenario commands that change the device's settings file and the dump that reads
 * it back. The file at SettingsPath is the shared state: nothing is kept in memory between
 * commands. `settings`, `unset` and `passcode` check their input where they need to, then hand a
 * small change to updateSettings, which works on the stored dictionary. `settings-file` goes round
 * that path and writes raw bytes. Failures reach the scenario as ScenarioError.
 */
#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PropertyList.h"
#include "host/foundation/PropertyListFile.h"
#include "sim/CommandRegistry.h"
#include "sim/NearestName.h"
#include "sim/PlistJson.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/PasscodeDigest.h"
#include "tweak/core/SettingsKeys.h"
#include "tweak/core/SettingsStore.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// As the settings pane writes: the whole dictionary read, changed and written back atomically, an
// unreadable file kept aside first.
void updateSettings(const std::function<void(PlistDictionary&)>& change) {
    // The folder comes first, so that the write below has somewhere to go on a device that has no
    // preferences yet.
    DeviceFileSystem::current()->createDirectories("/var/mobile/Library/Preferences");
    if (ErrorOr<void> written = settingsStore::update(change); !written)
        throw ScenarioError("cannot write the settings file " + std::string(SettingsPath) + ": " +
                            written.error());
}

// Gives knownNamesHint its candidates for a top-level key. The per-app entry in the table is left
// out, because perAppEntryName stands for the app entries and is not a key to suggest.
std::vector<std::string> topLevelKeyNames() {
    std::vector<std::string> names;
    for (const SettingsKey& key : settingsKeys) {
        if (key.name != perAppEntryName)
            names.emplace_back(key.name);
    }
    return names;
}

// Compares names alone and never looks at the values. It warns without throwing, so the caller
// goes on to write the entries.
void warnAboutUnreadPerAppKeys(Simulator& sim, const std::string& app, const PlistDictionary& entries) {
    const std::vector<std::string> known(perAppKeys.begin(), perAppKeys.end());
    for (const auto& [key, ignored] : entries) {
        if (std::ranges::find(known, key) == known.end())
            sim.warn("no part of the system reads the per-app key \"" + key + "\" of \"" + app + "\"" +
                     knownNamesHint(key, known));
    }
}

// Foreign and misspelt keys are legitimate test input, so they are written; a warning names the likely slip.
// A key with a dot in it is an app's identifier, holding that app's own keys.
void warnAboutUnreadKeys(Simulator& sim, const PlistDictionary& entries) {
    for (const auto& [key, value] : entries) {
        // The dot decides the branch: "com.example.app" is taken as an app and its dictionary is
        // checked key by key, while "enabld" would be looked up among the settings keys. A dotted
        // key whose value is not a dictionary passes without a warning.
        if (key.find('.') != std::string::npos) {
            if (const PlistDictionary* perApp = value.asDictionary())
                warnAboutUnreadPerAppKeys(sim, key, *perApp);
        } else if (!settingsKeyNamed(key)) {
            sim.warn("no part of the system reads the settings key \"" + key + "\"" +
                     knownNamesHint(key, topLevelKeyNames()));
        }
    }
}

// Parsing and the object check both come before the update, so bad JSON, or valid JSON such as
// [1], throws with the file untouched.
void mergeSettings(Simulator& sim, const std::string& text) {
    ErrorOr<PlistValue> value = plistJson::parse(text);
    if (!value)
        throw ScenarioError("settings takes a JSON object: " + value.error());
    const PlistDictionary* entries = value->asDictionary();
    if (!entries)
        throw ScenarioError("settings takes a JSON object, not " + text);
    warnAboutUnreadKeys(sim, *entries);
    updateSettings([&](PlistDictionary& settings) {
        // Entries are set at the top level, whole. Giving an app's identifier with one key
        // therefore replaces that app's dictionary and does not merge into it. Stored keys that
        // the JSON does not name stay.
        for (const auto& [key, entry] : *entries)
            settings.set(key, entry);
    });
}

// Bypasses settingsStore::update on purpose: that path would read and rewrite the dictionary,
// while here the bytes must arrive as they are, even when they are no property list.
void copySettingsFile(const std::string& hostFile) {
    std::string bytes = readScenarioFile(hostFile);
    DeviceFileSystem& files = *DeviceFileSystem::current();
    files.createDirectories("/var/mobile/Library/Preferences");
    if (!files.writeFileAtomically(SettingsPath, bytes))
        throw ScenarioError("cannot write the settings file");
}

// Only the stored form is written, never the digits.
void storePasscode(const std::string& digits) {
    // Both tests are needed: "12a4" has the right length but fails at the letter, and "123" has
    // only digits but is too short. "0000" passes, as the text is never turned into a number.
    bool fourDigits = digits.size() == 4 && digits.find_first_not_of("0123456789") == std::string::npos;
    if (!fourDigits)
        throw ScenarioError("passcode takes four digits");
    updateSettings([&](PlistDictionary& settings) {
        settings.set("password", PlistValue::string(passcodeDigest(digits)));
    });
}

// Null covers three cases: the path has no host counterpart, the file does not exist, or it exists
// but cannot be read as a property list.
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
void addSettingsCommands(CommandRegistry& registry) {
    registry.add({"settings", "JSON",
                  "merge the keys of a JSON object into the settings file, as the settings pane writes it", 1,
                  1, CommandPhase::Any, CommandRoute::SpringBoard, true,
                  [](Simulator& sim, const CommandArguments& args) { mergeSettings(sim, args[0]); }});
    // The key is not checked against the known names, so a foreign key written by `settings` can
    // be removed again.
    registry.add({"unset", "KEY", "remove one key from the settings file", 1, 1, CommandPhase::Any,
                  CommandRoute::SpringBoard, false, [](Simulator&, const CommandArguments& args) {
                      updateSettings([&](PlistDictionary& settings) { settings.erase(args[0]); });
                  }});
    registry.add({"passcode", "DIGITS",
                  "store the four digits' digest as the panel passcode, as the settings pane does", 1, 1,
                  CommandPhase::Any, CommandRoute::SpringBoard, false,
                  [](Simulator&, const CommandArguments& args) { storePasscode(args[0]); }});
    registry.add({"settings-file", "PATH",
                  "copy a host file in as the settings file, bytes unchanged (damaged files welcome)", 1, 1,
                  CommandPhase::Any, CommandRoute::SpringBoard, false,
                  [](Simulator&, const CommandArguments& args) { copySettingsFile(args[0]); }});
    registry.addDump({"settings", "the settings file as JSON (null when there is none)",
                      CommandRoute::SpringBoard, [](Simulator&) { return dumpSettings(); }});
}
