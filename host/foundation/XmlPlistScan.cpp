#include "host/foundation/XmlPlistScan.h"

#include "host/foundation/PlistDateText.h"

#include <algorithm>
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

// A real as libplist reads it, but whole: "abc" once read as 0.0 and was written back so.
bool isReal(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Base64 with any white space between: bad input once read as empty data.
bool isBase64(std::string_view text) {
    std::size_t symbols = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (space.find(c) != std::string_view::npos)
            continue;
        bool symbol = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '+' || c == '/';
        if (c == '=' ? ++padding > 2 : !symbol || padding > 0)
            return false;
        ++symbols;
    }
    return symbols % 4 == 0;
}

// A decimal or 0x-prefixed hexadecimal integer with an optional sign, within int64 or, when not negative,
// uint64 (which libplist keeps apart from a negative of the same bits).
bool isInteger(std::string_view text) {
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
    return !negative || magnitude <= max + 1;
}

} // namespace

bool XmlPlistScan::accepts() {
    if (m_text.find('\0') != std::string_view::npos)
        return false;
    for (;;) {
        std::size_t next = std::min(m_text.find('<', m_pos), m_text.size());
        noteTextCuts(next);
        if (next == m_text.size())
            return true;
        m_pos = next;
        if (!tag())
            return false;
    }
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
    std::size_t tagAt = m_pos;
    m_pos += close + 1;
    bool closing = inside.starts_with('/');
    bool selfClosing = !closing && inside.ends_with('/');
    std::string_view name = inside.substr(closing ? 1 : 0);
    name = name.substr(0, name.find_first_of(" \t\r\n/"));
    // libplist reads through plist elements at any level, so they add no depth.
    if (name == "plist")
        return true;
    if (closing)
        return this->close(name, tagAt);
    if (++m_elements > plistGuard::maxNodes || m_open.size() + 1 > plistGuard::maxDepth)
        return false;
    if (!openChild(name, selfClosing))
        return false;
    openContainer(name, tagAt);
    if (selfClosing)
        return true;
    m_open.push_back({kindOf(name)});
    if (name == "integer" || name == "real" || name == "date" || name == "data")
        return scalarText(name);
    return true;
}

XmlPlistScan::Kind XmlPlistScan::kindOf(std::string_view name) {
    if (name == "dict")
        return Kind::Dictionary;
    if (name == "key")
        return Kind::Key;
    return name == "string" ? Kind::String : Kind::Other;
}

// A dictionary's children alternate between keys and values, and a key where a value belongs is a string
// value to libplist. libplist refuses any other value where a key belongs, and a key that is an empty
// element there.
bool XmlPlistScan::openChild(std::string_view name, bool selfClosing) {
    if (m_open.empty() || m_open.back().kind != Kind::Dictionary)
        return true;
    OpenElement& dictionary = m_open.back();
    if (dictionary.awaitsValue) {
        dictionary.awaitsValue = false;
        return true;
    }
    if (name != "key" || selfClosing)
        return false;
    dictionary.awaitsValue = true;
    m_changes.xmlEdits.push_back({m_pos, Edit::Kind::KeyMark});
    return true;
}

void XmlPlistScan::openContainer(std::string_view name, std::size_t tagAt) {
    bool isDictionary = name == "dict";
    if (isDictionary || name == "array")
        m_changes.dictionaries.push_back(isDictionary);
    if (isDictionary)
        m_changes.xmlEdits.push_back({tagAt + 1, Edit::Kind::DictionaryName});
}

// libplist refuses a closing tag that names another element; as the names of dictionaries change, the
// scan refuses one that a changed name would make match.
bool XmlPlistScan::close(std::string_view name, std::size_t tagAt) {
    if (m_open.empty())
        return false;
    bool closesDictionary = m_open.back().kind == Kind::Dictionary;
    m_open.pop_back();
    if (closesDictionary != (name == "dict"))
        return false;
    if (closesDictionary)
        m_changes.xmlEdits.push_back({tagAt + 2, Edit::Kind::DictionaryName});
    return true;
}

bool XmlPlistScan::skipPast(std::string_view terminator) {
    std::size_t end = m_text.find(terminator, m_pos);
    if (end == std::string_view::npos)
        return false;
    m_pos = end + terminator.size();
    return true;
}

// A scalar's content must be plain text (a comment or CDATA inside could hide what this checks) that reads
// as what it claims to be, so that libplist's lenient reading never changes a value.
bool XmlPlistScan::scalarText(std::string_view name) {
    std::size_t end = m_text.find('<', m_pos);
    if (end == std::string_view::npos || !m_text.substr(end + 1).starts_with("/") ||
        !m_text.substr(end + 2).starts_with(name))
        return false;
    std::string_view text = m_text.substr(m_pos, end - m_pos);
    if (name == "integer")
        return isInteger(text);
    if (name == "real")
        return isReal(text);
    if (name == "data")
        return isBase64(text);
    // YYYY-MM-DDTHH:MM:SSZ, the form every property-list writer uses: anything else once read as 1970.
    std::optional<double> seconds = plistDateText::secondsSince2001(trimmed(text));
    if (!seconds)
        return false;
    m_changes.dates.push_back({m_pos, text.size(), *seconds});
    return true;
}

// The text of a string or key from the scan's place up to `end`, as one run of libplist's: an entity runs
// from '&' to the next ';' (anything else makes libplist refuse the file).
void XmlPlistScan::noteTextCuts(std::size_t end) {
    if (m_open.empty() || (m_open.back().kind != Kind::String && m_open.back().kind != Kind::Key))
        return;
    std::string_view run = m_text.substr(m_pos, end - m_pos);
    std::size_t entities = 0;
    for (std::size_t at = run.find('&'); at != std::string_view::npos; at = run.find('&', at)) {
        std::size_t semicolon = run.find(';', at);
        if (semicolon == std::string_view::npos)
            return;
        at = semicolon + 1;
        if (++entities % plistGuard::entitiesPerRun == 0)
            m_changes.xmlEdits.push_back({m_pos + at, Edit::Kind::TextCut});
    }
}
