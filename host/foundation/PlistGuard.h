#pragma once

#include <cstddef>
#include <cstdint>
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

// A change that the reader makes to XML before libplist reads it (see Accepted).
struct XmlEdit {
    enum class Kind : std::uint8_t { DictionaryName, KeyMark, TextCut };
    std::size_t at = 0;
    Kind kind = Kind::TextCut;
};

// What the reader changes in bytes the guard accepts before libplist reads them.
struct Accepted {
    Dates dates;
    // XML only, in the order they lie. libplist 2.2 reads some XML in time that grows with the square of its
    // size: a dictionary looks each key up in 4096 chains and walks to a repeated key's place (131,071 keys
    // took 0.9 s; 30,000 keys written three times, 20 s), and each entity moves the rest of its run of text
    // (a 4 MB string of entities: half a minute). So each dictionary's tags name an array instead, which the
    // reader pairs into keys and values as libplist's dictionary would; each key gets its ordinal in front,
    // to check that pairing against the scan's; and a run of text is cut by an empty comment after every
    // entitiesPerRun-th entity.
    std::vector<XmlEdit> xmlEdits;
    // XML only: for each array and dictionary in file order, whether it is a dictionary.
    std::vector<bool> dictionaries;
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
