#pragma once

#include "host/foundation/PlistGuard.h"

#include <cstddef>
#include <string_view>

// A light pass over an XML property list that counts element depth and elements, as libplist will
// nest them, and refuses a NUL byte, an integer outside int64 and uint64 (which libplist would silently
// wrap) and a real, date or data that does not read as one (which libplist would silently read as 0,
// 1970, empty). Comments, CDATA sections, processing instructions and declarations are skipped as XML
// skips them. It notes where each date's text lies, as libplist reads dates within 1932-2069 only.
class XmlPlistScan {
public:
    explicit XmlPlistScan(std::string_view text) : m_text(text) {}

    bool accepts();
    const plistGuard::Dates& dates() const { return m_dates; }

private:
    bool tag();
    bool skipPast(std::string_view terminator);
    bool scalarText(std::string_view name);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_depth = 0;
    std::size_t m_elements = 0;
    plistGuard::Dates m_dates;
};
