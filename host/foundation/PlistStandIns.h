#pragma once

#include "host/foundation/PlistGuard.h"
#include "host/foundation/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// libplist 2.2 carries dates only as whole 32-bit seconds around 2001 (1932 to 2069) and writes -0.0 as
// 0.0. Such values cross it as stand-ins: dates of its range whose seconds number them in a list kept
// here. Reading puts the stand-ins into the bytes before libplist sees them; writing hands libplist a
// stand-in node and puts each value's own text or object back into what it wrote.
//
// The dictionaries of an XML property list cross it as arrays of keys and values, each key with its
// ordinal in front ("7:enable"), as libplist's dictionaries read some files in quadratic time (see
// PlistGuard.h). The reader asks, array by array and key by key in file order, what each one was.
class PlistStandIns {
public:
    // Reading: the bytes with each of their dates replaced by a stand-in and, in XML, the changes the guard
    // noted made.
    std::string standingIn(std::string_view bytes, const plistGuard::Accepted& changes, bool binary);
    // What a date that libplist read stands for; nothing when it is no stand-in.
    std::optional<PlistValue> original(std::int32_t seconds, std::int32_t microseconds) const;
    // Whether the next array that libplist read stands for a dictionary; nothing when there is no next one.
    std::optional<bool> nextArrayIsDictionary();
    // The next key as the file holds it; nothing when it does not carry the next ordinal.
    std::optional<std::string_view> originalKey(std::string_view key);
    // Whether every array and key came back as the guard saw them, none as something else.
    bool sawEverything() const { return m_nextKey == m_keyCount && m_nextArray == m_dictionaries.size(); }

    // Writing: a date, or a real that is -0.0.
    static bool needsStandIn(const PlistValue& value);
    // The seconds since 2001 of a stand-in for the value, for libplist's date node.
    std::int32_t standIn(PlistValue value);
    // libplist's XML with each stand-in replaced by its value's text; nothing when a value has no text
    // there (XML dates are whole seconds).
    std::optional<std::string> restoredXml(std::string_view xml) const;
    // libplist's binary property list with each stand-in replaced by its value's object.
    std::optional<std::string> restoredBinary(std::string binary) const;

private:
    const PlistValue* standingFor(double seconds) const;

    std::vector<PlistValue> m_values;
    bool m_changedXml = false;
    std::size_t m_keyCount = 0;
    std::size_t m_nextKey = 0;
    std::vector<bool> m_dictionaries;
    std::size_t m_nextArray = 0;
};
