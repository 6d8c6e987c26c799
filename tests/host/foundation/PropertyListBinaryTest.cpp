/*
 * Feeds hand-made binary property lists to propertyList::read and checks that it returns the exact
 * value or nothing. Bplist collects encoded objects, numbers them in the order they are added, and
 * lays them out with an offset table and a trailer when built. References are plain numbers that
 * are not checked, so a test can point forward, share an object, close a loop or name an object
 * that does not exist. Where writing matters too, the value goes through propertyList::bytes and
 * is read back.
 */
#include "host/foundation/PlistGuard.h"
#include "host/foundation/PropertyList.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `width` bytes, highest first: 0x1234 in two bytes gives 12 34. Higher bytes are
// dropped without notice, so the caller must choose a width that holds the value.
void appendBigEndian(std::string& out, std::uint64_t value, unsigned width) {
    for (unsigned i = width; i-- > 0;)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Assembles bplist00 files object by object, so that tests can write the ones no writer would.
class Bplist {
public:
    // One-byte references reach objects 0 to 255; a file with more objects needs a larger size, or
    // its references would be cut to their low byte.
    explicit Bplist(unsigned refSize = 1) : m_refSize(refSize) {}

    // Returns the number by which references and build's `top` name the object. It depends purely
    // on the order of the calls, so a test may use a number before its object is added.
    std::size_t add(std::string object) {
        m_objects.push_back(std::move(object));
        return m_objects.size() - 1;
    }

    // A marker with its count: in the low nibble, or 0xF followed by an integer object.
    static std::string marker(unsigned type, std::uint64_t count) {
        std::string out;
        // 15 itself cannot stand in the nibble, since 0xF announces a separate count. Two
        // references in an array give the single byte 0xA2.
        if (count < 15) {
            out += static_cast<char>(type << 4 | count);
            return out;
        }
        out += static_cast<char>(type << 4 | 0xF);
        // 0x13 marks an integer of 2^3 bytes, used here however small the count is. A long
        // object's contents therefore start ten bytes after its marker, which the fixed positions
        // in the corruption test rely on.
        out += static_cast<char>(0x13);
        appendBigEndian(out, count, 8);
        return out;
    }
    static std::string boolean(bool value) { return std::string(1, value ? '\x09' : '\x08'); }
    // The marker's low nibble holds the width as a power of two: widthLog2 of 2 gives 0x12 and
    // four bytes. A value too large for the width loses its high bytes.
    static std::string integer(std::uint64_t value, unsigned widthLog2) {
        std::string out(1, static_cast<char>(0x10 | widthLog2));
        appendBigEndian(out, value, 1u << widthLog2);
        return out;
    }
    // Copying the bit pattern keeps what arithmetic or text might lose, such as the sign of -0.0
    // or a NaN.
    static std::string real(double value) {
        std::string out(1, '\x23');
        appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
        return out;
    }
    // Laid out like a real, as eight bytes of a double; just the marker differs. The number counts
    // seconds from the start of 2001.
    static std::string date(double seconds) {
        std::string out(1, '\x33');
        appendBigEndian(out, std::bit_cast<std::uint64_t>(seconds), 8);
        return out;
    }
    static std::string data(const std::string& bytes) { return marker(0x4, bytes.size()) + bytes; }
    static std::string ascii(const std::string& text) { return marker(0x5, text.size()) + text; }
    // The count is in 16-bit units, not bytes or characters, so an emoji counts as two. Units are
    // written as given, lone surrogates included.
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
    // The key references come first as a block, then the value references. The marker counts the
    // keys alone, so both lists must have the same length for the object to be well formed.
    std::string dictionary(const std::vector<std::size_t>& keys,
                           const std::vector<std::size_t>& values) const {
        return marker(0xD, keys.size()) + refList(keys) + refList(values);
    }

    std::string build(std::size_t top) const {
        std::string out = "bplist00";
        std::vector<std::uint64_t> offsets;
        for (const std::string& object : m_objects) {
            // Records where each object starts before appending it; the first one lands at 8,
            // right behind the header.
            offsets.push_back(out.size());
            out += object;
        }
        const std::uint64_t tableOffset = out.size();
        // Each object starts before the table, so a size that holds the table's own offset holds
        // them too: a table at 200 needs one byte per entry, one at 300 needs two.
        unsigned offsetSize = tableOffset < 0x100 ? 1 : tableOffset < 0x10000 ? 2 : 4;
        for (std::uint64_t offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        // The trailer is 32 bytes: six zeros, the two sizes, then three eight-byte words for the
        // object count, the top object and the table's offset. The corruption test patches these
        // fields by their distance from its start.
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
std::string deepBinaryArrays(std::size_t levels) {
    // Each level is an object of its own, so more than 255 levels call for wider references.
    Bplist file(levels > 0xFF ? 4 : 1);
    // Array i refers to i + 1, which is added next. Three levels give 0 holding 1, 1 holding 2,
    // and 2 empty.
    for (std::size_t i = 0; i + 1 < levels; ++i)
        file.add(file.array({i + 1}));
    file.add(file.array({}));
    return file.build(0);
}

// `levels` arrays, each holding the next twice: 2^levels values once expanded.
std::string referenceBomb(std::size_t levels) {
    Bplist file;
    // With two levels, object 0 holds 1 twice, 1 holds 2 twice, and 2 is the boolean: three
    // objects that expand to three arrays and four leaves.
    for (std::size_t i = 0; i < levels; ++i)
        file.add(file.array({i + 1, i + 1}));
    file.add(Bplist::boolean(true));
    return file.build(0);
}

// The top holds a chain of `chain` arrays and a path of `path` arrays whose last holds the chain again.
std::string sharedChain(std::size_t chain, std::size_t path) {
    Bplist file(2);
    // The top is object 0, the chain follows from 1 and the path comes after it. These numbers are
    // worked out in advance, so the calls to add below must keep that order. A chain of 3 and a
    // path of 2 take objects 1 to 3 and 4 to 5, and object 5 refers back to 1.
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

// Counts a value and whatever its arrays hold, a shared object once for each use. A dictionary
// counts as one, since its entries are not visited.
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
    // Position of the 32-byte trailer at the end of `bytes`.
    std::size_t trailer;
    // Position of the offset table, which holds one byte for each of the four objects.
    std::size_t table;
};

// The objects fill bytes 8 to 51, the table 52 to 55 and the trailer 56 to 87. A change to any
// text here moves the fixed positions used by the corruption test.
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
    // Adds a key and its value and notes both numbers, so that the two lists stay in step for the
    // dictionary at the end.
    auto entry = [&](const std::string& key, std::string object) {
        keys.push_back(file.add(Bplist::ascii(key)));
        values.push_back(file.add(std::move(object)));
    };
    entry("yes", Bplist::boolean(true));
    entry("no", Bplist::boolean(false));
    entry("byte", Bplist::integer(200, 0));
    entry("short", Bplist::integer(60000, 1));
    entry("word", Bplist::integer(4000000000u, 2));
    // Eight-byte integers are signed, while the narrower ones above are not: the single byte for
    // 200 must not read as -56.
    entry("negative", Bplist::integer(static_cast<std::uint64_t>(-5), 3));
    entry("real", Bplist::real(2.5));
    entry("date", Bplist::date(-1.5));
    // The length is given because the bytes begin with a NUL, at which a plain literal would end.
    entry("data", Bplist::data(std::string("\0\1\2", 3)));
    entry("long ascii", Bplist::ascii("more than fifteen characters"));
    entry("utf16", Bplist::utf16(u"caf\u00e9 \u20ac"));
    std::size_t first = file.add(Bplist::ascii("first"));
    entry("list", file.array({first, first}));
    // Added last, when the key and value lists are complete; its number is then named as the top.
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

// libplist's own date calls hold 32-bit seconds without their sign's fraction, so dates beyond 1932-2069
// read as its earliest one. Found by fuzzing too: the earliest of those, with a fraction, once could not be
// written back.
TEST(PropertyListBinaryTest, DatesOfEveryYearKeepTheirFractionsThroughAWrite) {
    for (double seconds : {-63113904000.0, -63113903999.5, -2147483648.5, -0.25, 0.0, 2147483647.75,
                           3129265800.125, 252423993599.5}) {
        // The list holds both ends of the accepted range and values just outside signed 32-bit
        // seconds on either side. Their fractions are exact in binary, so the comparisons need no
        // tolerance.
        SCOPED_TRACE(seconds);
        Bplist file;
        file.add(Bplist::date(seconds));
        std::optional<PlistValue> value = propertyList::read(file.build(0));
        ASSERT_EQ(value, PlistValue::date(seconds));
        std::optional<std::string> written = propertyList::bytes(*value);
        ASSERT_TRUE(written);
        EXPECT_EQ(propertyList::read(*written), value);
    }
    // Before 0001 and from 10000 on no property list writes them as text.
    for (double seconds : {-63113904000.5, 252423993600.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        // The two finite values are the nearest misses tried: half a second before the earliest
        // date and one second after the last whole one.
        SCOPED_TRACE(seconds);
        Bplist file;
        file.add(Bplist::date(seconds));
        EXPECT_EQ(propertyList::read(file.build(0)), std::nullopt);
    }
}

// libplist's binary writer shares equal values, and -0.0 equals 0.0.
TEST(PropertyListBinaryTest, NegativeZeroStaysApartFromZero) {
    // The date is there for its half second, which forces the binary form; without it, the two
    // zeroes would not be certain to pass through the binary writer.
    PlistValue reals =
        PlistValue::array({PlistValue::real(0.0), PlistValue::real(-0.0), PlistValue::date(0.5)});
    std::optional<std::string> written = propertyList::bytes(reals);
    ASSERT_TRUE(written && plistGuard::isBinary(*written)) << "a fraction of a second goes to binary";
    std::optional<PlistValue> read = propertyList::read(*written);
    // This would hold even if both zeroes had become the same one, so the signs are checked
    // separately below.
    ASSERT_EQ(read, reals);
    EXPECT_FALSE(std::signbit(*(*read->asArray())[0].asReal()));
    EXPECT_TRUE(std::signbit(*(*read->asArray())[1].asReal()));
}

TEST(PropertyListBinaryTest, SharedReferencesAreCountedAtEveryUse) {
    // 2^17 - 1 arrays and 2^17 leaves: the largest tree the limit allows.
    std::optional<PlistValue> within = propertyList::read(referenceBomb(17));
    ASSERT_TRUE(within);
    // 2^17 - 1 arrays and 2^17 leaves make 2^18 - 1 values, one below maxNodes. One more level
    // roughly doubles that and must be refused.
    EXPECT_EQ(countValues(*within), plistGuard::maxNodes - 1);

    EXPECT_EQ(propertyList::read(referenceBomb(18)), std::nullopt);
    // About 200 bytes that libplist would expand to 2^60 values.
    const std::string bomb = referenceBomb(60);
    // Sixty arrays of three bytes, a one-byte boolean, 61 table entries, the header and the
    // trailer come to 282 bytes, so the file's size gives no hint of what it expands to.
    EXPECT_LT(bomb.size(), 300u);
    EXPECT_EQ(propertyList::read(bomb), std::nullopt);
}

TEST(PropertyListBinaryTest, NestingIsLimitedBeforeLibplistRecursesIntoIt) {
    // The innermost empty array counts as a level, so exactly maxDepth nested arrays are still
    // accepted.
    EXPECT_TRUE(propertyList::read(deepBinaryArrays(plistGuard::maxDepth)));
    EXPECT_EQ(propertyList::read(deepBinaryArrays(plistGuard::maxDepth + 1)), std::nullopt);
    // Deep enough to crash libplist's parser.
    EXPECT_EQ(propertyList::read(deepBinaryArrays(100000)), std::nullopt);
}

TEST(PropertyListBinaryTest, DepthIsMeasuredAlongEveryPathToASharedObject) {
    // The chain is met first just below the top, where it fits; the path meets it again further down.
    const std::size_t chain = plistGuard::maxDepth - 100;
    // The longest way down is the top, 99 path arrays and the chain: 1 + 99 + maxDepth - 100,
    // exactly maxDepth. One more path array exceeds it, which a check that measured the chain just
    // at its first use would miss.
    EXPECT_TRUE(propertyList::read(sharedChain(chain, 99)));
    EXPECT_EQ(propertyList::read(sharedChain(chain, 100)), std::nullopt);
}

TEST(PropertyListBinaryTest, CyclesAreRefused) {
    Bplist selfReference;
    // The first object added gets number 0, so this array holds itself.
    selfReference.add(selfReference.array({0}));
    EXPECT_EQ(propertyList::read(selfReference.build(0)), std::nullopt);

    Bplist loop;
    std::size_t key = loop.add(Bplist::ascii("k"));
    // Here the cycle runs through two kinds of container: dictionary 1 holds array 2, which holds
    // dictionary 1 again.
    loop.add(loop.dictionary({key}, {2}));
    loop.add(loop.array({1}));
    EXPECT_EQ(propertyList::read(loop.build(1)), std::nullopt);
}

TEST(PropertyListBinaryTest, StringsWithAnEmbeddedNulAreRefused) {
    // The lengths are explicit, since a string built from the bare literal would stop at the NUL
    // and the test would check a plain "a".
    const std::string nulStrings[] = {Bplist::ascii(std::string("a\0b", 3)),
                                      Bplist::utf16(std::u16string(u"a\0b", 3))};
    for (const std::string& nul : nulStrings) {
        Bplist asValue;
        asValue.add(nul);
        EXPECT_EQ(propertyList::read(asValue.build(0)), std::nullopt);

        // The same string is tried again as a key, in a dictionary that is otherwise well formed.
        Bplist asKey;
        std::size_t key = asKey.add(nul);
        std::size_t value = asKey.add(Bplist::boolean(true));
        asKey.add(asKey.dictionary({key}, {value}));
        EXPECT_EQ(propertyList::read(asKey.build(2)), std::nullopt);
    }
    // NUL bytes inside a UTF-16 unit are not a NUL character.
    Bplist fine;
    // The units are the bytes 01 00 00 41: two zero bytes side by side, yet they belong to
    // different units and neither unit is zero.
    fine.add(Bplist::utf16(u"\u0100\u0041"));
    // The literal is split because A is a hex digit and would otherwise be taken into the escape
    // before it.
    EXPECT_EQ(propertyList::read(fine.build(0)), PlistValue::string("\xC4\x80"
                                                                    "A"));
}

// Writers store integers above int64 in sixteen bytes; libplist reads only the low eight.
TEST(PropertyListBinaryTest, SixteenByteIntegersAreReadWhenTheyFitUnsigned64Bits) {
    // The two halves form one 128-bit number. With a high half of 1 and a low half of 5 it is 2^64
    // + 5, which would pass for 5 if the high half were ignored.
    const struct {
        std::uint64_t high;
        std::uint64_t low;
        std::optional<PlistValue> read;
    } cases[] = {
        {0, 5, PlistValue::integer(5)},
        {0, UINT64_MAX, PlistValue::unsignedInteger(UINT64_MAX)},
        {0, std::uint64_t(1) << 63, PlistValue::unsignedInteger(std::uint64_t(1) << 63)},
        {1, 5, std::nullopt},
        {UINT64_MAX, UINT64_MAX, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        Bplist wide;
        // 0x14 marks 2^4 bytes, high half first. It is put together by hand because
        // Bplist::integer takes at most 64 bits.
        std::string object(1, '\x14');
        appendBigEndian(object, c.high, 8);
        appendBigEndian(object, c.low, 8);
        wide.add(wide.array({1}));
        wide.add(object);
        std::optional<PlistValue> value = propertyList::read(wide.build(0));
        EXPECT_EQ(value, c.read ? std::optional(PlistValue::array({*c.read})) : std::nullopt);
        if (value) {
            // What was read must also survive a write, including values above the signed range.
            EXPECT_EQ(propertyList::read(*propertyList::bytes(*value)), value);
        }
    }
    // Both have the same 64 bits, so the kind of integer has to take part in equality.
    EXPECT_NE(PlistValue::unsignedInteger(UINT64_MAX), PlistValue::integer(-1));
}

// libplist drops a surrogate without its partner: "k\uD800y" read as "ky" and could meet that key.
TEST(PropertyListBinaryTest, Utf16WithALoneSurrogateIsRefused) {
    // Besides a valid pair, the cases are a high surrogate alone, a low one between letters, a
    // pair in the wrong order, and a high one with nothing after it.
    const struct {
        std::u16string text;
        bool readable;
    } cases[] = {
        {u"\U0001F600 pair", true},
        {std::u16string(1, char16_t(0xD800)), false},
        {u"k" + std::u16string(1, char16_t(0xDC00)) + u"y", false},
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, false},
        {u"end" + std::u16string(1, char16_t(0xD83D)), false},
    };
    for (const auto& c : cases) {
        Bplist file;
        file.add(Bplist::utf16(c.text));
        // The length in units identifies a failing case, as it differs for each: 7, 1, 3, 2 and 4.
        EXPECT_EQ(propertyList::read(file.build(0)).has_value(), c.readable) << c.text.size();
    }
}

TEST(PropertyListBinaryTest, DictionaryKeysMustBeStrings) {
    Bplist file;
    std::size_t key = file.add(Bplist::integer(1, 0));
    // The integer serves as both key and value; it would be fine as a value, so the refusal comes
    // from its use as a key.
    file.add(file.dictionary({key}, {key}));
    EXPECT_EQ(propertyList::read(file.build(1)), std::nullopt);
}

// libplist keeps every entry of a binary dictionary; the reader gives a repeated key the meaning libplist
// gives it in XML, whether the key is one shared object or a copy.
TEST(PropertyListBinaryTest, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    Bplist file;
    std::size_t k = file.add(Bplist::ascii("k"));
    std::size_t j = file.add(Bplist::ascii("j"));
    // The same text in the other encoding is a separate object, so repeated keys have to be
    // matched by their text and not by object number.
    std::size_t copyOfK = file.add(Bplist::utf16(u"k"));
    std::vector<std::size_t> values;
    for (std::uint64_t value : {1, 2, 3, 4})
        values.push_back(file.add(Bplist::integer(value, 0)));
    // The entries read k=1, j=2, k=3, k=4. The result is k=4 and then j=2, and since equality
    // follows order, the comparison checks the place of k as well as its value.
    std::size_t top = file.add(file.dictionary({k, j, copyOfK, k}, values));

    PlistDictionary expected;
    expected.set("k", PlistValue::integer(4));
    expected.set("j", PlistValue::integer(2));
    EXPECT_EQ(propertyList::read(file.build(top)), PlistValue::dictionary(expected));
}

// Objects may overlap. A date that lay inside a key's text changed the key when the date's stand-in was
// written there: the key then held a NUL, on which libplist aborts.
TEST(PropertyListBinaryTest, ADateWhoseBytesAnotherObjectSharesIsRefused) {
    Bplist file;
    // A date of 2018 (seconds since 2001), which is also the text of the key.
    const std::string date("\x33\x41\xC0\x11\x11\x11\x11\x11\x11", 9);
    // Nine bytes fit the marker's nibble, so the key is one marker byte followed by the date's
    // exact bytes.
    std::size_t key = file.add(Bplist::ascii(date));
    std::size_t value = file.add(date);
    std::size_t top = file.add(file.dictionary({key}, {value}));
    std::string apart = file.build(top);
    std::optional<PlistValue> read = propertyList::read(apart);
    ASSERT_TRUE(read && read->asDictionary()->size() == 1 && read->asDictionary()->begin()->second.isDate())
        << "the same objects, apart";

    // The date's entry in the offset table (one byte each) names the key's text instead.
    std::string shared = apart;
    std::size_t table = 0;
    // The trailer's last eight bytes hold the table's offset, highest byte first.
    for (std::size_t i = shared.size() - 8; i < shared.size(); ++i)
        table = table << 8 | static_cast<std::uint8_t>(shared[i]);
    // The key starts at 8 and its text at 9, so the value's entry changes from 18 to 9. The bytes
    // there are still a valid date, which leaves the overlap as the sole difference from the file
    // read above.
    shared[table + value] = static_cast<char>(static_cast<std::uint8_t>(shared[table + key]) + 1);
    EXPECT_EQ(propertyList::read(shared), std::nullopt);
}

TEST(PropertyListBinaryTest, TruncatedFilesReadAsAbsent) {
    const std::string bytes = sample().bytes;
    // The whole file must read, or the refusals below would prove nothing.
    ASSERT_TRUE(propertyList::read(bytes));
    // Tries each shorter length, from the empty file to one missing just its last byte.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(propertyList::read(bytes.substr(0, length)), std::nullopt);
    }
}

TEST(PropertyListBinaryTest, CorruptTrailersTablesAndLengthsReadAsAbsent) {
    const Sample s = sample();
    auto setByte = [](std::size_t at, std::uint8_t value) {
        // Captures by copy, since the change is applied later, when the helper's parameters no
        // longer exist.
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
        // Two cases traced: the string's text starts at 22, so a length of 40 would end at 62,
        // past the table at 52; marker 0xAE claims 14 references from 47, which would end at 61.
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
        // Each case starts from an intact copy, so one corruption cannot hide behind another.
        std::string bytes = s.bytes;
        c.corrupt(bytes);
        // Catches a case that writes the byte already there, which would otherwise look like a
        // reader that accepts corrupt files.
        ASSERT_NE(bytes, s.bytes);
        EXPECT_EQ(propertyList::read(bytes), std::nullopt);
    }
}
