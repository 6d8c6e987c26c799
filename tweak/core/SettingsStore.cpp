#include "tweak/core/SettingsStore.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PlistGuard.h"
#include "host/foundation/PropertyList.h"
#include "host/foundation/PropertyListFile.h"
#include "host/foundation/WatchedFile.h"
#include "host/runtime/NeverDestroyed.h"
#include "tweak/core/Identifiers.h"

#include <chrono>
#include <thread>

namespace settingsStore {
namespace {

std::shared_ptr<const PlistDictionary> parse(const std::optional<std::string>& bytes) {
    std::optional<PlistValue> value = bytes ? propertyList::read(*bytes) : std::nullopt;
    if (!value || !value->isDictionary())
        return nullptr;
    return std::make_shared<const PlistDictionary>(std::move(*value->asDictionary()));
}

// A program that rewrites the file in place (truncate, then write) leaves moments in which it reads as
// damaged (on ext4 the truncated file can stay empty for tens of milliseconds); such a read is repeated,
// backing off up to about a tenth of a second in all, before the file counts as absent. The cost is paid
// once per new content: a damaged file that stays as it is reads as unchanged afterwards.
constexpr int rereadsOfATornFile = 9;

// The store keeps the dictionary it hands out until the next read, so the value outlives this call.
const PlistValue* find(std::string_view key) {
    const PlistDictionary* settings = read().get();
    return settings ? settings->find(key) : nullptr;
}

} // namespace

std::shared_ptr<const PlistDictionary> read() {
    // Never destroyed: hooks still ask for settings while the process's globals go away at exit.
    static NeverDestroyed<WatchedFile> fileStorage(SettingsPath, plistGuard::maxBytes);
    WatchedFile& file = fileStorage;
    static NeverDestroyed<std::shared_ptr<const PlistDictionary>> dictionaryStorage;
    std::shared_ptr<const PlistDictionary>& dictionary = dictionaryStorage;
    if (!file.refresh())
        return dictionary;
    dictionary = parse(file.contents());
    for (int attempt = 1; !dictionary && file.mayBeTorn() && attempt <= rereadsOfATornFile; ++attempt) {
        std::this_thread::sleep_for(std::chrono::microseconds(100 << attempt));
        if (file.refresh())
            dictionary = parse(file.contents());
    }
    return dictionary;
}

std::optional<PlistValue> value(std::string_view key) {
    const PlistValue* found = find(key);
    if (!found)
        return std::nullopt;
    return *found;
}

bool boolValue(std::string_view key) {
    return ::boolValue(find(key)).value_or(false);
}

std::optional<std::string> stringValue(std::string_view key) {
    const PlistValue* found = find(key);
    if (!found || !found->isString())
        return std::nullopt;
    return *found->asString();
}

bool perAppBool(std::string_view appIdentifier, std::string_view key) {
    const PlistValue* app = find(appIdentifier);
    const PlistDictionary* entries = app ? app->asDictionary() : nullptr;
    return entries && ::boolValue(entries->find(key)).value_or(false);
}

namespace {

// Enough to go back a few damaged versions, few enough that a writer that keeps damaging the file cannot
// fill the folder.
constexpr std::size_t keptUnreadableCopies = 5;

// A file that exists but cannot be read would be replaced by the write; it is kept aside instead, under a
// name of its own, so that whatever it still holds is not lost. When it cannot be kept, nothing is written.
bool keepUnreadableFile() {
    DeviceFileSystem* files = DeviceFileSystem::current();
    if (!files || !files->fileExists(SettingsPath))
        return true;
    return files->moveAside(SettingsPath, ".unreadable", keptUnreadableCopies).has_value();
}

} // namespace

ErrorOr<void> update(const std::function<void(PlistDictionary&)>& change) {
    std::shared_ptr<const PlistDictionary> stored = read();
    if (!stored && !keepUnreadableFile())
        return Error{"an unreadable file there cannot be kept aside, so it is left as it is"};
    PlistDictionary settings = stored ? *stored : PlistDictionary();
    change(settings);
    return writeToFileAtomically(settings, SettingsPath);
}

} // namespace settingsStore
