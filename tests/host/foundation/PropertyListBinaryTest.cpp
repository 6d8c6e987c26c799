#include "host/foundation/PlistGuard.h"
#include "host/foundation/PropertyList.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendBigEndian(std::string& out, std::uint64_t value, unsigned width) {
    for (unsigned i = width; i-- > 0;)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Assembles bplist00 files object by object, so that tests can write the ones no writer would.
class Bplist {
public:
    explicit Bplist(unsigned refSize = 1) : m_refSize(refSize) {}

    std::size_t add(std::string object) {
        m_objects.push_back(std::move(object));
        return m_objects.size() - 1;
    }

    // A marker with its count: in the low nibble, or 0xF followed by an integer object.
    static std::string marker(unsigned type, std::uint64_t count) {
        std::string out;
        if (count < 15) {
            out += static_cast<char>(type << 4 | count);
            return out;
        }
        out += static_cast<char>(type << 4 | 0xF);
        out += static_cast<char>(0x13);
        appendBigEndian(out, count, 8);
        return out;
    }
    static std::string boolean(bool value) { return std::string(1, value ? '\x09' : '\x08'); }
    static std::string integer(std::uint64_t value, unsigned widthLog2) {
        std::string out(1, static_cast<char>(0x10 | widthLog2));
        appendBigEndian(out, value, 1u << widthLog2);
        return out;
    }
    static std::string real(double value) {
        std::string out(1, '\x23');
        appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
        return out;
    }
    static std::string date(double seconds) {
        std::string out(1, '\x33');
        appendBigEndian(out, std::bit_cast<std::uint64_t>(seconds), 8);
        return out;
    }
    static std::string data(const std::string& bytes) { return marker(0x4, bytes.size()) + bytes; }
    static std::string ascii(const std::string& text) { return marker(0x5, text.size()) + text; }
    static std::string utf16(const std::u16string& text) {
        std::string out = marker(0x6, text.size());
        for (char16_t unit : text)
            appendBigEndian(out, unit, 2);
        return out;
    }
    static std::string uid(std::uint8_t value) { return std::string{'\x80', static_cast<char>(value)}; }
    std::string array(const std::vector<std::size_t>& refs) const {
        return marker(0xA, refs.size()) + refList(refs);
    }
    std::string dictionary(const std::vector<std::size_t>& keys,
                           const std::vector<std::size_t>& values) const {
        return marker(0xD, keys.size()) + refList(keys) + refList(values);
    }

    std::string build(std::size_t top) const {
        std::string out = "bplist00";
        std::vector<std::uint64_t> offsets;
        for (const std::string& object : m_objects) {
            offsets.push_back(out.size());
            out += object;
        }
        const std::uint64_t tableOffset = out.size();
        unsigned offsetSize = tableOffset < 0x100 ? 1 : tableOffset < 0x10000 ? 2 : 4;
        for (std::uint64_t offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        out += std::string(6, '\0');
        out += static_cast<char>(offsetSize);
        out += static_cast<char>(m_refSize);
        appendBigEndian(out, m_objects.size(), 8);
        appendBigEndian(out, top, 8);
        appendBigEndian(out, tableOffset, 8);
        return out;
    }

private:
    std::string refList(const std::vector<std::size_t>& refs) const {
        std::string out;
        for (std::size_t ref : refs)
            appendBigEndian(out, ref, m_refSize);
        return out;
    }

    unsigned m_refSize;
    std::vector<std::string> m_objects;
};

// `levels` arrays, each holding the next; the innermost is empty.
std::string deepArrays(std::size_t levels) {
    Bplist file(levels > 0xFF ? 4 : 1);
    for (std::size_t i = 0; i + 1 < levels; ++i)
        file.add(file.array({i + 1}));
    file.add(file.array({}));
    return file.build(0);
}

// `levels` arrays, each holding the next twice: 2^levels values once expanded.
std::string referenceBomb(std::size_t levels) {
    Bplist file;
    for (std::size_t i = 0; i < levels; ++i)
        file.add(file.array({i + 1, i + 1}));
    file.add(Bplist::boolean(true));
    return file.build(0);
}

// The top holds a chain of `chain` arrays and a path of `path` arrays whose last holds the chain again.
std::string sharedChain(std::size_t chain, std::size_t path) {
    Bplist file(2);
    const std::size_t chainStart = 1;
    const std::size_t pathStart = 1 + chain;
    file.add(file.array({chainStart, pathStart}));
    for (std::size_t i = 0; i + 1 < chain; ++i)
        file.add(file.array({chainStart + i + 1}));
    file.add(file.array({}));
    for (std::size_t i = 0; i + 1 < path; ++i)
        file.add(file.array({pathStart + i + 1}));
    file.add(file.array({chainStart}));
    return file.build(0);
}

std::size_t countValues(const PlistValue& value) {
    std::size_t count = 1;
    if (const PlistArray* array = value.asArray()) {
        for (const PlistValue& item : *array)
            count += countValues(item);
    }
    return count;
}

// A small file of several kinds: its corruptions below must all read as absent.
struct Sample {
    std::string bytes;
    std::size_t trailer;
    std::size_t table;
};

Sample sample() {
    Bplist file;
    std::size_t key = file.add(Bplist::ascii("key"));
    std::size_t text = file.add(Bplist::ascii("a string of twenty chars"));
    std::size_t list = file.add(file.array({text, text}));
    file.add(file.dictionary({key}, {list}));
    std::string bytes = file.build(3);
    return {bytes, bytes.size() - 32, bytes.size() - 32 - 4};
}

} // namespace

TEST(PropertyListBinaryTest, ReadsEveryObjectKind) {
    Bplist file;
    std::vector<std::size_t> keys, values;
    auto entry = [&](const std::string& key, std::string object) {
        keys.push_back(file.add(Bplist::ascii(key)));
        values.push_back(file.add(std::move(object)));
    };
    entry("yes", Bplist::boolean(true));
    entry("no", Bplist::boolean(false));
    entry("byte", Bplist::integer(200, 0));
    entry("short", Bplist::integer(60000, 1));
    entry("word", Bplist::integer(4000000000u, 2));
    entry("negative", Bplist::integer(static_cast<std::uint64_t>(-5), 3));
    entry("real", Bplist::real(2.5));
    entry("date", Bplist::date(-1.5));
    entry("data", Bplist::data(std::string("\0\1\2", 3)));
    entry("long ascii", Bplist::ascii("more than fifteen characters"));
    entry("utf16", Bplist::utf16(u"caf\u00e9 \u20ac"));
    std::size_t first = file.add(Bplist::ascii("first"));
    entry("list", file.array({first, first}));
    std::size_t top = file.add(file.dictionary(keys, values));

    std::optional<PlistValue> value = propertyList::read(file.build(top));
    ASSERT_TRUE(value);
    PlistValue expected = PlistValue::dictionary();
    expected.set("yes", PlistValue::boolean(true));
    expected.set("no", PlistValue::boolean(false));
    expected.set("byte", PlistValue::integer(200));
    expected.set("short", PlistValue::integer(60000));
    expected.set("word", PlistValue::integer(4000000000));
    expected.set("negative", PlistValue::integer(-5));
    expected.set("real", PlistValue::real(2.5));
    expected.set("date", PlistValue::date(-1.5));
    expected.set("data", PlistValue::data({0, 1, 2}));
    expected.set("long ascii", PlistValue::string("more than fifteen characters"));
    expected.set("utf16", PlistValue::string("caf\xC3\xA9 \xE2\x82\xAC"));
    expected.set("list", PlistValue::array({PlistValue::string("first"), PlistValue::string("first")}));
    EXPECT_EQ(*value, expected);
}

// Found by fuzzing: the earliest date with a fraction read below the writer's range, so what was read
// could not be written back.
TEST(PropertyListBinaryTest, EveryDateReadCanBeWrittenBack) {
    for (double seconds : {-2147483648.5, -2147483648.0, 2147483647.75, -0.25}) {
        Bplist file;
        file.add(Bplist::date(seconds));
        std::optional<PlistValue> value = propertyList::read(file.build(0));
        ASSERT_TRUE(value) << seconds;
        EXPECT_TRUE(propertyList::xml(*value)) << seconds;
    }
}

TEST(PropertyListBinaryTest, SharedReferencesAreCountedAtEveryUse) {
    // 2^17 - 1 arrays and 2^17 leaves: the largest tree the limit allows.
    std::optional<PlistValue> within = propertyList::read(referenceBomb(17));
    ASSERT_TRUE(within);
    EXPECT_EQ(countValues(*within), plistGuard::maxNodes - 1);

    EXPECT_EQ(propertyList::read(referenceBomb(18)), std::nullopt);
    // About 200 bytes that libplist would expand to 2^60 values.
    const std::string bomb = referenceBomb(60);
    EXPECT_LT(bomb.size(), 300u);
    EXPECT_EQ(propertyList::read(bomb), std::nullopt);
}

TEST(PropertyListBinaryTest, NestingIsLimitedBeforeLibplistRecursesIntoIt) {
    EXPECT_TRUE(propertyList::read(deepArrays(plistGuard::maxDepth)));
    EXPECT_EQ(propertyList::read(deepArrays(plistGuard::maxDepth + 1)), std::nullopt);
    // Deep enough to crash libplist's parser.
    EXPECT_EQ(propertyList::read(deepArrays(100000)), std::nullopt);
}

TEST(PropertyListBinaryTest, DepthIsMeasuredAlongEveryPathToASharedObject) {
    // The chain is met first just below the top, where it fits; the path meets it again further down.
    const std::size_t chain = plistGuard::maxDepth - 100;
    EXPECT_TRUE(propertyList::read(sharedChain(chain, 99)));
    EXPECT_EQ(propertyList::read(sharedChain(chain, 100)), std::nullopt);
}

TEST(PropertyListBinaryTest, CyclesAreRefused) {
    Bplist selfReference;
    selfReference.add(selfReference.array({0}));
    EXPECT_EQ(propertyList::read(selfReference.build(0)), std::nullopt);

    Bplist loop;
    std::size_t key = loop.add(Bplist::ascii("k"));
    loop.add(loop.dictionary({key}, {2}));
    loop.add(loop.array({1}));
    EXPECT_EQ(propertyList::read(loop.build(1)), std::nullopt);
}

TEST(PropertyListBinaryTest, StringsWithAnEmbeddedNulAreRefused) {
    const std::string nulStrings[] = {Bplist::ascii(std::string("a\0b", 3)),
                                      Bplist::utf16(std::u16string(u"a\0b", 3))};
    for (const std::string& nul : nulStrings) {
        Bplist asValue;
        asValue.add(nul);
        EXPECT_EQ(propertyList::read(asValue.build(0)), std::nullopt);

        Bplist asKey;
        std::size_t key = asKey.add(nul);
        std::size_t value = asKey.add(Bplist::boolean(true));
        asKey.add(asKey.dictionary({key}, {value}));
        EXPECT_EQ(propertyList::read(asKey.build(2)), std::nullopt);
    }
    // NUL bytes inside a UTF-16 unit are not a NUL character.
    Bplist fine;
    fine.add(Bplist::utf16(u"\u0100\u0041"));
    EXPECT_EQ(propertyList::read(fine.build(0)), PlistValue::string("\xC4\x80"
                                                                    "A"));
}

TEST(PropertyListBinaryTest, IntegersBeyondInt64AreRefused) {
    Bplist wide;
    std::string object(1, '\x14');
    object += std::string(8, '\0');
    appendBigEndian(object, 5, 8);
    wide.add(object);
    EXPECT_EQ(propertyList::read(wide.build(0)), std::nullopt);
}

TEST(PropertyListBinaryTest, DictionaryKeysMustBeStrings) {
    Bplist file;
    std::size_t key = file.add(Bplist::integer(1, 0));
    file.add(file.dictionary({key}, {key}));
    EXPECT_EQ(propertyList::read(file.build(1)), std::nullopt);
}

TEST(PropertyListBinaryTest, TruncatedFilesReadAsAbsent) {
    const std::string bytes = sample().bytes;
    ASSERT_TRUE(propertyList::read(bytes));
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(propertyList::read(bytes.substr(0, length)), std::nullopt);
    }
}

TEST(PropertyListBinaryTest, CorruptTrailersTablesAndLengthsReadAsAbsent) {
    const Sample s = sample();
    auto setByte = [](std::size_t at, std::uint8_t value) {
        return [=](std::string& bytes) { bytes[at] = static_cast<char>(value); };
    };
    auto setWord = [](std::size_t at, std::uint64_t value) {
        return [=](std::string& bytes) {
            std::string word;
            appendBigEndian(word, value, 8);
            bytes.replace(at, 8, word);
        };
    };
    // Objects: "key" at 8; the 24-character string at 12, its length as an integer object at 13; the
    // array at 46, its references at 47; the dictionary at 49, its key reference at 50.
    const struct {
        const char* name;
        std::function<void(std::string&)> corrupt;
    } cases[] = {
        {"offset size 0", setByte(s.trailer + 6, 0)},
        {"offset size 9", setByte(s.trailer + 6, 9)},
        {"reference size 0", setByte(s.trailer + 7, 0)},
        {"reference size wider than the table allows", setByte(s.trailer + 7, 8)},
        {"no objects", setWord(s.trailer + 8, 0)},
        {"more objects than the table holds", setWord(s.trailer + 8, 5)},
        {"an absurd object count", setWord(s.trailer + 8, ~std::uint64_t(0))},
        {"top object past the last", setWord(s.trailer + 16, 4)},
        {"table inside the header", setWord(s.trailer + 24, 3)},
        {"table past the trailer", setWord(s.trailer + 24, s.bytes.size())},
        {"table offset overflowing", setWord(s.trailer + 24, ~std::uint64_t(0) - 8)},
        {"object inside the header", setByte(s.table + 0, 2)},
        {"object inside the table", setByte(s.table + 3, std::uint8_t(s.table + 1))},
        {"reference past the last object", setByte(47, 9)},
        {"key reference past the last object", setByte(50, 200)},
        {"string running into the table", setWord(14, 40)},
        {"length marker that is not an integer", setByte(13, 0x23)},
        {"length integer of 16 bytes", setByte(13, 0x14)},
        {"length beyond the file", setWord(14, 0x7FFFFFFFFFFFFFFF)},
        {"array running into the table", setByte(46, 0xAE)},
        {"unknown object kind", setByte(12, 0x70)},
        {"null object", setByte(8, 0x00)},
        {"fill byte", setByte(8, 0x0F)},
        {"one-byte real", setByte(8, 0x20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = s.bytes;
        c.corrupt(bytes);
        ASSERT_NE(bytes, s.bytes);
        EXPECT_EQ(propertyList::read(bytes), std::nullopt);
    }
}
