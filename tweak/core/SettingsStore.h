#pragma once

#include "host/foundation/PlistValue.h"
#include "host/runtime/ErrorOr.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The settings file, as it is at every question: a change made by the settings pane applies at the next
// event without any notification. The parsed dictionary is kept while the file provably has not changed
// (see WatchedFile), so an unchanged file costs no system call where the kernel tells of changes, one stat
// elsewhere.
namespace settingsStore {

// The whole dictionary, shared and read-only; null when the file is missing or unreadable.
std::shared_ptr<const PlistDictionary> read();
// A copy of the stored value, if any.
std::optional<PlistValue> value(std::string_view key);
// A boolean key through boolValue; a missing key, file or conversion reads as NO.
bool boolValue(std::string_view key);
// A string key, or nothing when absent or not a string.
std::optional<std::string> stringValue(std::string_view key);
// A boolean inside an app's own dictionary (hide_perapp, badge_perapp); anything else reads as NO.
bool perAppBool(std::string_view appIdentifier, std::string_view key);

// Read-modify-write of the whole dictionary, written back atomically. A failed write leaves the old file
// and answers why. A file that is there but unreadable is first kept aside as SettingsPath + ".unreadable"
// (or "-2", "-3", ..., the first name free), the newest five such copies kept; when it cannot be kept,
// nothing is written.
ErrorOr<void> update(const std::function<void(PlistDictionary&)>& change);

} // namespace settingsStore
