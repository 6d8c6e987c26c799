#include "host/foundation/BinaryPlistScan.h"

#include "host/foundation/PlistDateText.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint64_t headerSize = 8;
constexpr std::uint64_t trailerSize = 32;

enum Type : unsigned {
    Simple = 0x0,
    Integer = 0x1,
    Real = 0x2,
    Date = 0x3,
    Data = 0x4,
    AsciiString = 0x5,
    Utf16String = 0x6,
    Uid = 0x8,
    Array = 0xA,
    Dictionary = 0xD,
};

// libplist drops a surrogate without its partner ("k\uD800y" reads as "ky", and may meet another key) and
// stops at a NUL unit.
bool isFaithfulUtf16(std::string_view utf16) {
    bool expectingLow = false;
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
        unsigned unit = unsigned(std::uint8_t(utf16[i])) << 8 | std::uint8_t(utf16[i + 1]);
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (unit == 0 || low != expectingLow)
            return false;
        expectingLow = high;
    }
    return !expectingLow;
}

} // namespace

bool BinaryPlistScan::accepts() {
    if (!readTrailer())
        return false;
    m_nodes.resize(m_objectCount);
    // The walk stops at the depth limit; a shallow first visit of a shared object can still hide a
    // deeper path to it, which only the top object's height shows.
    return visit(m_topObject, 1) && m_nodes[m_topObject].height <= plistGuard::maxDepth && datesStandAlone();
}

// Each date's stand-in is written into its bytes (see PlistStandIns.h), and objects may overlap: a date
// whose bytes another object also lies in would change that object after it was checked (a key then held
// a NUL, on which libplist aborts). The same object under two indexes is one.
bool BinaryPlistScan::datesStandAlone() {
    if (m_dates.empty())
        return true;
    std::sort(m_extents.begin(), m_extents.end());
    m_extents.erase(std::unique(m_extents.begin(), m_extents.end()), m_extents.end());
    std::uint64_t reached = 0; // the furthest end of the extents before
    for (std::size_t i = 0; i < m_extents.size(); ++i) {
        const Extent& extent = m_extents[i];
        bool overlaps = reached > extent.at || (i + 1 < m_extents.size() && m_extents[i + 1].at < extent.end);
        if (extent.isDate && overlaps)
            return false;
        reached = std::max(reached, extent.end);
    }
    return true;
}

bool BinaryPlistScan::readTrailer() {
    if (m_bytes.size() < headerSize + 1 + trailerSize)
        return false;
    std::uint64_t trailer = m_bytes.size() - trailerSize;
    m_offsetSize = static_cast<std::uint8_t>(m_bytes[trailer + 6]);
    m_refSize = static_cast<std::uint8_t>(m_bytes[trailer + 7]);
    m_objectCount = readUInt(trailer + 8, 8).value_or(0);
    m_topObject = readUInt(trailer + 16, 8).value_or(0);
    m_tableOffset = readUInt(trailer + 24, 8).value_or(0);
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
        return false;
    // More objects than the node limit cannot all be used within it.
    if (m_objectCount == 0 || m_objectCount > plistGuard::maxNodes || m_topObject >= m_objectCount)
        return false;
    if (m_tableOffset <= headerSize || m_tableOffset > trailer)
        return false;
    return m_objectCount <= (trailer - m_tableOffset) / m_offsetSize;
}

std::optional<std::uint64_t> BinaryPlistScan::readUInt(std::uint64_t at, std::uint64_t width) const {
    if (width < 1 || width > 8 || at > m_bytes.size() || width > m_bytes.size() - at)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < width; ++i)
        value = value << 8 | static_cast<std::uint8_t>(m_bytes[at + i]);
    return value;
}

std::optional<BinaryPlistScan::Object> BinaryPlistScan::object(std::uint64_t index) const {
    std::optional<std::uint64_t> offset = readUInt(m_tableOffset + index * m_offsetSize, m_offsetSize);
    if (!offset || *offset < headerSize || *offset >= m_tableOffset)
        return std::nullopt;
    auto marker = static_cast<std::uint8_t>(m_bytes[*offset]);
    unsigned type = marker >> 4;
    unsigned info = marker & 0xF;
    switch (type) {
    case Simple:
        return info == 0x8 || info == 0x9 ? fixedSize(*offset, 1) : std::nullopt;
    case Integer:
        if (info == 4)
            return wideInteger(*offset);
        return info <= 3 ? fixedSize(*offset, 1 + (1u << info)) : std::nullopt;
    case Real:
        return info == 2 || info == 3 ? fixedSize(*offset, 1 + (1u << info)) : std::nullopt;
    case Date: {
        std::optional<Object> date = info == 3 ? fixedSize(*offset, 9) : std::nullopt;
        if (date)
            date->dateAt = *offset + 1;
        return date;
    }
    case Uid:
        return info <= 7 ? fixedSize(*offset, 2 + info) : std::nullopt;
    case Data:
    case AsciiString:
    case Utf16String:
    case Array:
    case Dictionary:
        return counted(*offset, type, info);
    default:
        return std::nullopt;
    }
}

std::optional<BinaryPlistScan::Object> BinaryPlistScan::fixedSize(std::uint64_t offset,
                                                                  std::uint64_t length) const {
    if (length > m_tableOffset - offset)
        return std::nullopt;
    Object object;
    object.at = offset;
    object.end = offset + length;
    return object;
}

// Sixteen bytes, as writers store integers above int64 (2^64-1): libplist reads the low eight only, so
// anything in the high eight would be lost.
std::optional<BinaryPlistScan::Object> BinaryPlistScan::wideInteger(std::uint64_t offset) const {
    std::optional<Object> object = fixedSize(offset, 17);
    if (object && readUInt(offset + 1, 8) != 0)
        return std::nullopt;
    return object;
}

// An object whose marker gives a count, or 0xF and then the count as an integer object.
std::optional<BinaryPlistScan::Object> BinaryPlistScan::counted(std::uint64_t offset, unsigned type,
                                                                unsigned info) const {
    std::uint64_t at = offset + 1;
    std::uint64_t count = info;
    if (info == 0xF) {
        if (at >= m_tableOffset)
            return std::nullopt;
        auto marker = static_cast<std::uint8_t>(m_bytes[at]);
        if (marker >> 4 != Integer || (marker & 0xF) > 3)
            return std::nullopt;
        std::uint64_t width = std::uint64_t(1) << (marker & 0xF);
        std::optional<std::uint64_t> length = readUInt(at + 1, width);
        if (!length)
            return std::nullopt;
        count = *length;
        at += 1 + width;
    }
    std::uint64_t unit = type == Utf16String  ? 2
                         : type == Array      ? m_refSize
                         : type == Dictionary ? 2 * m_refSize
                                              : 1;
    if (at > m_tableOffset || count > (m_tableOffset - at) / unit)
        return std::nullopt;
    std::string_view contents = m_bytes.substr(at, count * unit);
    if (type == AsciiString && contents.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (type == Utf16String && !isFaithfulUtf16(contents))
        return std::nullopt;
    Object object;
    object.at = offset;
    object.end = at + count * unit;
    object.isString = type == AsciiString || type == Utf16String;
    if (type == Data || object.isString)
        object.payload = contents.size();
    object.isDictionary = type == Dictionary;
    if (type == Array || type == Dictionary) {
        object.refsAt = at;
        object.refCount = type == Dictionary ? 2 * count : count;
    }
    return object;
}

bool BinaryPlistScan::visit(std::uint64_t index, std::size_t depth) {
    if (index >= m_objectCount || depth > plistGuard::maxDepth)
        return false;
    Node& node = m_nodes[index];
    // Meeting an object that is still being visited means a cycle.
    if (node.state != State::Unvisited)
        return node.state == State::Done;
    node.state = State::Visiting;
    std::optional<Object> object = this->object(index);
    if (!object || (object->dateAt && !noteDate(object->dateAt)))
        return false;
    m_extents.push_back({object->at, object->end, object->dateAt != 0});
    std::uint64_t size = 1;
    std::uint64_t payload = object->payload;
    std::uint16_t height = 0;
    for (std::uint64_t n = 0; n < object->refCount; ++n) {
        std::optional<std::uint64_t> child = readUInt(object->refsAt + n * m_refSize, m_refSize);
        if (!child || !visit(*child, depth + 1))
            return false;
        bool isKey = object->isDictionary && n < object->refCount / 2;
        if (isKey && !m_nodes[*child].isString)
            return false;
        size += m_nodes[*child].size;
        payload += m_nodes[*child].payload;
        if (size > plistGuard::maxNodes || payload > plistGuard::maxExpandedBytes)
            return false;
        height = std::max(height, m_nodes[*child].height);
    }
    node = Node{static_cast<std::uint32_t>(size), payload, static_cast<std::uint16_t>(height + 1),
                State::Done, object->isString};
    return true;
}

bool BinaryPlistScan::noteDate(std::uint64_t at) {
    auto seconds = std::bit_cast<double>(readUInt(at, 8).value_or(0));
    if (!plistDateText::isInRange(seconds))
        return false;
    m_dates.push_back({at, 8, seconds});
    return true;
}
