#include "host/foundation/XmlPlistScan.h"

#include "host/foundation/PlistGuard.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view space = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A decimal or 0x-prefixed hexadecimal integer with an optional sign, within int64.
bool isInt64(std::string_view text) {
    text = trimmed(text);
    bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    constexpr auto max = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    return magnitude <= (negative ? max + 1 : max);
}

} // namespace

bool XmlPlistScan::accepts() {
    if (m_text.find('\0') != std::string_view::npos)
        return false;
    while ((m_pos = m_text.find('<', m_pos)) != std::string_view::npos) {
        if (!tag())
            return false;
    }
    return true;
}

bool XmlPlistScan::tag() {
    std::string_view rest = m_text.substr(m_pos);
    if (rest.starts_with("<!--"))
        return skipPast("-->");
    if (rest.starts_with("<![CDATA["))
        return skipPast("]]>");
    if (rest.starts_with("<?"))
        return skipPast("?>");
    if (rest.starts_with("<!"))
        return skipPast(">");
    std::size_t close = rest.find('>');
    if (close == std::string_view::npos)
        return false;
    std::string_view inside = rest.substr(1, close - 1);
    m_pos += close + 1;
    bool closing = inside.starts_with('/');
    bool selfClosing = !closing && inside.ends_with('/');
    std::string_view name = inside.substr(closing ? 1 : 0);
    name = name.substr(0, name.find_first_of(" \t\r\n/"));
    // libplist reads through plist elements at any level, so they add no depth.
    if (name == "plist")
        return true;
    if (closing) {
        if (m_depth == 0)
            return false;
        --m_depth;
        return true;
    }
    if (++m_elements > plistGuard::maxNodes || m_depth + 1 > plistGuard::maxDepth)
        return false;
    if (selfClosing)
        return true;
    ++m_depth;
    return name == "integer" ? integerText() : true;
}

bool XmlPlistScan::skipPast(std::string_view terminator) {
    std::size_t end = m_text.find(terminator, m_pos);
    if (end == std::string_view::npos)
        return false;
    m_pos = end + terminator.size();
    return true;
}

// An integer's content must be plain text: a comment or CDATA inside could hide digits from this check.
bool XmlPlistScan::integerText() {
    std::size_t end = m_text.find('<', m_pos);
    if (end == std::string_view::npos || !m_text.substr(end).starts_with("</integer"))
        return false;
    return isInt64(m_text.substr(m_pos, end - m_pos));
}
