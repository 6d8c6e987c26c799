/*
 * Keeps the apps' badge texts in a property list, keyed by bundle identifier, and puts them back
 * into the app setups. A file is taken whole or not at all, and failures are logged rather than
 * passed to the caller.
 */
#include "host/springboard/KeptBadges.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PropertyListFile.h"
#include "host/foundation/SystemLog.h"
#include "host/springboard/SBApplication.h"

#include <optional>

namespace keptBadges {

namespace {

constexpr std::string_view folder = "/var/mobile/Library/SpringBoard";

// One badge that is no string or is too long rejects the whole file. restore relies on this when
// it dereferences asString.
bool isSound(const PlistDictionary& badges) {
    for (const auto& [identifier, badge] : badges) {
        const std::string* text = badge.asString();
        if (!text || text->size() > maxBadgeBytes)
            return false;
    }
    return true;
}

std::optional<PlistDictionary> read() {
    DeviceFileSystem* files = DeviceFileSystem::current();
    if (!files || !files->fileExists(path))
        return std::nullopt;
    std::optional<PlistDictionary> badges = dictionaryWithContentsOfFile(path);
    if (badges && isSound(*badges))
        return badges;
    SystemLog::shared().log("SpringBoard: the kept badges cannot be read; the device's own badges stand");
    // Moved out of the way, the file is not found by the next read, and save can write a new one
    // at its path.
    files->moveAside(path, ".unreadable", 3);
    return std::nullopt;
}

} // namespace

std::vector<AppSetup> restore(std::vector<AppSetup> apps) {
    std::optional<PlistDictionary> badges = read();
    if (!badges)
        return apps;
    // An app without a kept badge keeps the one from its setup.
    for (AppSetup& app : apps) {
        if (const PlistValue* badge = badges->find(app.bundleIdentifier))
            app.badge = *badge->asString();
    }
    return apps;
}

void save(const std::vector<Ref<SBApplication>>& apps) {
    DeviceFileSystem* files = DeviceFileSystem::current();
    if (!files)
        return;
    PlistDictionary badges;
    // An empty text is stored like any other, so on restore it replaces the setup's badge.
    for (const auto& app : apps)
        badges.set(app->bundleIdentifier(), PlistValue::string(app->badgeText()));
    if (!files->createDirectories(folder)) {
        SystemLog::shared().log("SpringBoard: cannot keep the badges: the folder cannot be made");
        return;
    }
    if (ErrorOr<void> written = writeToFileAtomically(badges, path); !written)
        SystemLog::shared().log("SpringBoard: cannot keep the badges: " + written.error());
}

} // namespace keptBadges
