#pragma once

#include "host/foundation/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The standard user defaults of a process, kept in memory and filled at boot from the device profile.
class UserDefaults {
public:
    // Starts with "AppleLanguages" = ["en"], as every device has a language list.
    static UserDefaults& standard();

    const PlistValue* objectForKey(std::string_view key) const { return m_values.find(key); }
    void setObject(std::string key, PlistValue value) { m_values.set(std::move(key), std::move(value)); }
    void removeObjectForKey(std::string_view key) { m_values.erase(key); }

    // Nothing when the key is missing or holds anything but an array of strings.
    std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const;
    void setStringArray(std::string key, const std::vector<std::string>& strings);

    const PlistDictionary& dictionaryRepresentation() const { return m_values; }

private:
    PlistDictionary m_values;
};
