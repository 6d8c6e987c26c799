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
// The keys of an XML property list cross it with their ordinal in front ("7:enable"), so that libplist
// never meets a key twice (see PlistGuard.h); the reader takes the ordinals off in file order and merges
// repeated keys itself.
class PlistStandIns {
public:
    // Reading: the bytes with each of their dates replaced by a stand-in and, in XML, each key marked and
    // each long run of text cut.
    std::string standingIn(std::string_view bytes, const plistGuard::Accepted& changes, bool binary);
    // What a date that libplist read stands for; nothing when it is no stand-in.
    std::optional<PlistValue> original(std::int32_t seconds, std::int32_t microseconds) const;
    // The next key that libplist read, as the file holds it; nothing when it does not carry the next
    // ordinal. Keys are to be asked for in file order.
    std::optional<std::string_view> originalKey(std::string_view key);
    // Whether every marked key came back: one that libplist read as something else would carry its mark.
    bool sawEveryKey() const { return m_nextKey == m_keyCount; }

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
    bool m_keysMarked = false;
    std::size_t m_keyCount = 0;
    std::size_t m_nextKey = 0;
};
