#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Refuses property-list bytes that libplist 2.2.0 cannot survive, before it sees them: deep nesting
// crashes its parser and its recursive free, shared references in a binary plist are copied at every
// use (a few hundred bytes expand to gigabytes), and strings with an embedded NUL make it read past
// its buffers. A refused file reads as absent, like any damaged one.
namespace plistGuard {

inline constexpr std::size_t maxBytes = 4 * 1024 * 1024;
// Levels of nested values: a scalar root is one level, an array holding it two.
inline constexpr std::size_t maxDepth = 512;
// Values of the fully expanded tree, dictionary keys included, each shared object at every reference.
inline constexpr std::size_t maxNodes = std::size_t(1) << 18;
// Bytes of strings and data in the fully expanded tree: a file of 120 KB, 20,000 references to one string
// of 100 KB, once asked for gigabytes. Eight times what a file may hold leaves room for honest sharing.
inline constexpr std::size_t maxExpandedBytes = 8 * maxBytes;

// Where a date lies in the bytes (its text in XML, its eight-byte value in binary) and the time it holds.
struct DateInFile {
    std::size_t at = 0;
    std::size_t length = 0;
    double secondsSince2001 = 0;
};
using Dates = std::vector<DateInFile>;

// What the reader changes in bytes the guard accepts before libplist reads them, each list in the order it
// lies in the bytes.
struct Accepted {
    Dates dates;
    // XML only. libplist replaces a repeated key's value by walking its dictionary to the old one's place,
    // so a file of repeated keys cost minutes: where each dictionary key's text starts, for a mark that
    // makes every key distinct (see PlistStandIns.h). A dictionary's last key without a value, which
    // libplist drops, is not among them.
    std::vector<std::size_t> keys;
    // XML only. libplist decodes each entity by moving the rest of its run of text, so a long string of
    // entities cost minutes: where a string's or key's text is cut by an empty comment, after every
    // entitiesPerRun-th entity.
    std::vector<std::size_t> textCuts;
};
inline constexpr std::size_t entitiesPerRun = 16;

bool isBinary(std::string_view bytes);
// The bytes of an XML property list as UTF-8 without a byte-order mark: UTF-16 (with its mark) is
// converted and a UTF-8 mark dropped. Binary and other bytes come back as they are; nothing when UTF-16
// does not convert.
std::optional<std::string> xmlAsUtf8(std::string_view bytes);
// What the reader changes in bytes the guard accepts; nothing for bytes it refuses. A date outside the
// years 0001-9999 is refused.
std::optional<Accepted> accept(std::string_view bytes);

} // namespace plistGuard
