#pragma once

#include "host/foundation/PlistGuard.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Walks a bplist00 file as libplist will, without building anything: every offset, length and
// reference is checked against the file, and the expanded tree is measured with each object visited
// once, so a reference bomb costs no more than its own size. It notes where each date lies, as libplist
// reads dates within 1932-2069 only.
class BinaryPlistScan {
public:
    explicit BinaryPlistScan(std::string_view bytes) : m_bytes(bytes) {}

    bool accepts();
    plistGuard::Accepted changes() && { return {std::move(m_dates), {}, {}}; }

private:
    enum class State : std::uint8_t { Unvisited, Visiting, Done };
    struct Node {
        std::uint32_t size = 0;
        // Bytes of strings and data in the expanded tree, each shared object at every reference.
        std::uint64_t payload = 0;
        std::uint16_t height = 0;
        State state = State::Unvisited;
        bool isString = false;
    };
    // What the walk needs of one object: the references it holds (a dictionary's keys come first).
    struct Object {
        // The bytes it lies in.
        std::uint64_t at = 0;
        std::uint64_t end = 0;
        std::uint64_t refsAt = 0;
        std::uint64_t refCount = 0;
        std::uint64_t payload = 0;
        // Where a date's value lies; 0 for any other object (no object starts inside the header).
        std::uint64_t dateAt = 0;
        bool isDictionary = false;
        bool isString = false;
    };

    bool readTrailer();
    std::optional<std::uint64_t> readUInt(std::uint64_t at, std::uint64_t width) const;
    std::optional<Object> object(std::uint64_t index) const;
    std::optional<Object> fixedSize(std::uint64_t offset, std::uint64_t length) const;
    std::optional<Object> wideInteger(std::uint64_t offset) const;
    bool noteDate(std::uint64_t at);
    std::optional<Object> counted(std::uint64_t offset, unsigned type, unsigned info) const;
    bool visit(std::uint64_t index, std::size_t depth);
    bool datesStandAlone();

    std::string_view m_bytes;
    std::uint64_t m_offsetSize = 0;
    std::uint64_t m_refSize = 0;
    std::uint64_t m_objectCount = 0;
    std::uint64_t m_topObject = 0;
    // Objects lie between the header and the offset table.
    std::uint64_t m_tableOffset = 0;
    std::vector<Node> m_nodes;
    struct Extent {
        std::uint64_t at = 0;
        std::uint64_t end = 0;
        bool isDate = false;
        auto operator<=>(const Extent&) const = default;
    };
    std::vector<Extent> m_extents;
    plistGuard::Dates m_dates;
};
