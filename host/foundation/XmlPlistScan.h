#pragma once

#include "host/foundation/PlistGuard.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// A light pass over an XML property list that counts element depth and elements, as libplist will
// nest them, and refuses a NUL byte, an integer outside int64 and uint64 (which libplist would silently
// wrap) and a real, date or data that does not read as one (which libplist would silently read as 0,
// 1970, empty). Comments, CDATA sections, processing instructions and declarations are skipped as XML
// skips them. It notes where each date's text lies, as libplist reads dates within 1932-2069 only, and
// what else the reader changes (see PlistGuard.h).
class XmlPlistScan {
public:
    explicit XmlPlistScan(std::string_view text) : m_text(text) {}

    bool accepts();
    plistGuard::Accepted changes() && { return std::move(m_changes); }

private:
    enum class Kind : std::uint8_t { Dictionary, Key, String, Other };
    struct OpenElement {
        Kind kind = Kind::Other;
        // A dictionary whose last child is a key.
        bool awaitsValue = false;
    };
    using Edit = plistGuard::XmlEdit;

    static Kind kindOf(std::string_view name);
    bool tag();
    bool openChild(std::string_view name, bool selfClosing);
    void openContainer(std::string_view name, std::size_t tagAt);
    bool close(std::string_view name, std::size_t tagAt);
    bool skipPast(std::string_view terminator);
    bool scalarText(std::string_view name);
    void noteTextCuts(std::size_t end);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_elements = 0;
    std::vector<OpenElement> m_open;
    plistGuard::Accepted m_changes;
};
