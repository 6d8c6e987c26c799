#include "tweak/core/SettingsStore.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PropertyListFile.h"
#include "tweak/core/Identifiers.h"

namespace settingsStore {

std::optional<PlistDictionary> read() {
    return dictionaryWithContentsOfFile(SettingsPath);
}

std::optional<PlistValue> value(std::string_view key) {
    auto settings = read();
    const PlistValue* found = settings ? settings->find(key) : nullptr;
    if (!found)
        return std::nullopt;
    return *found;
}

bool boolValue(std::string_view key) {
    auto found = value(key);
    return found && ::boolValue(&*found).value_or(false);
}

std::optional<std::string> stringValue(std::string_view key) {
    auto found = value(key);
    if (!found || !found->isString())
        return std::nullopt;
    return *found->asString();
}

bool perAppBool(std::string_view appIdentifier, std::string_view key) {
    auto app = value(appIdentifier);
    const PlistDictionary* entries = app ? app->asDictionary() : nullptr;
    return entries && ::boolValue(entries->find(key)).value_or(false);
}

namespace {

// A file that exists but cannot be read would be replaced by the write; it is kept aside instead, under a
// name of its own, so that whatever it still holds is not lost. When it cannot be kept, nothing is written.
bool keepUnreadableFile() {
    DeviceFileSystem* files = DeviceFileSystem::current();
    if (!files || !files->fileExists(SettingsPath))
        return true;
    return files->moveAside(SettingsPath, ".unreadable").has_value();
}

} // namespace

bool update(const std::function<void(PlistDictionary&)>& change) {
    std::optional<PlistDictionary> stored = read();
    if (!stored && !keepUnreadableFile())
        return false;
    PlistDictionary settings = stored.value_or(PlistDictionary());
    change(settings);
    return writeToFileAtomically(settings, SettingsPath);
}

} // namespace settingsStore
