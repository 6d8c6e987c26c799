/*
 * Pins down how a property-list value behaves in memory, apart from any file format. The
 * dictionary tests check order as well as content, partly by flattening the keys into a list,
 * because equality depends on order too. The value tests check that the typed accessors answer
 * with null for another type and that keyed changes leave an array alone. The conversion tests run
 * tables of named cases through boolValue and intValue, where an empty optional means that the
 * value has no such reading, which is a different answer from false or 0.
 */
#include "host/foundation/PlistValue.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Collects the keys in iteration order, so that a test can compare the order itself and not just
// which keys are present.
std::vector<std::string> keysOf(const PlistDictionary& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary)
        keys.push_back(key);
    return keys;
}

using Strings = std::vector<std::string>;

// An empty `expected` says that the value has no boolean reading at all; false is a reading, as
// for the string "abc".
struct BoolCase {
    const char* name;
    PlistValue value;
    std::optional<bool> expected;
};

// As with BoolCase, empty and 0 differ: the string "abc" reads as 0, while data has no integer
// reading.
struct IntCase {
    const char* name;
    PlistValue value;
    std::optional<int> expected;
};

} // namespace

TEST(PlistDictionaryTest, KeepsInsertionOrderReplacesInPlaceAndErasesWithoutReordering) {
    PlistDictionary dictionary;
    dictionary.set("zeta", PlistValue::integer(1));
    dictionary.set("alpha", PlistValue::integer(2));
    dictionary.set("mid", PlistValue::integer(3));
    EXPECT_EQ(keysOf(dictionary), (Strings{"zeta", "alpha", "mid"}));

    // The new value is of another type, yet "zeta" stays first: replacing must not turn into
    // erasing and appending.
    dictionary.set("zeta", PlistValue::string("again"));
    EXPECT_EQ(keysOf(dictionary), (Strings{"zeta", "alpha", "mid"}));
    EXPECT_EQ(*dictionary.find("zeta"), PlistValue::string("again"));

    EXPECT_TRUE(dictionary.erase("alpha"));
    // The second call reports false because the key is already gone, so the result tells whether
    // anything was removed.
    EXPECT_FALSE(dictionary.erase("alpha"));
    EXPECT_EQ(keysOf(dictionary), (Strings{"zeta", "mid"}));
    // Erasing forgets the place: "alpha" was second, and comes back behind "mid".
    dictionary.set("alpha", PlistValue::boolean(true));
    EXPECT_EQ(keysOf(dictionary), (Strings{"zeta", "mid", "alpha"}));
}

TEST(PlistDictionaryTest, LooksKeysUpByExactString) {
    PlistValue settings = PlistValue::dictionary();
    settings.set("hide_t", PlistValue::boolean(true));
    ASSERT_NE(settings.find("hide_t"), nullptr);
    // Near misses must not match: a prefix, another case, a trailing space and the empty key.
    EXPECT_EQ(settings.find("hide"), nullptr);
    EXPECT_EQ(settings.find("Hide_t"), nullptr);
    EXPECT_EQ(settings.find("hide_t "), nullptr);
    EXPECT_EQ(settings.find(""), nullptr);
}

TEST(PlistDictionaryTest, EqualityFollowsOrder) {
    PlistDictionary ab, ba;
    ab.set("a", PlistValue::integer(1));
    ab.set("b", PlistValue::integer(2));
    ba.set("b", PlistValue::integer(2));
    ba.set("a", PlistValue::integer(1));
    EXPECT_NE(ab, ba);
    // Erasing "b" leaves just "a", and setting it again appends it, so the order b, a becomes a, b
    // and the two compare equal.
    ba.erase("b");
    ba.set("b", PlistValue::integer(2));
    EXPECT_EQ(ab, ba);
}

TEST(PlistValueTest, AValueAnswersOnlyItsOwnType) {
    const PlistValue one = PlistValue::integer(1);
    EXPECT_TRUE(one.isInteger());
    ASSERT_NE(one.asInteger(), nullptr);
    EXPECT_EQ(*one.asInteger(), 1);
    EXPECT_EQ(one.asReal(), nullptr);
    EXPECT_EQ(one.asBoolean(), nullptr);
    EXPECT_EQ(one.asString(), nullptr);

    // Numbers of different kinds stay apart, as do a date and a real of the same seconds.
    EXPECT_NE(one, PlistValue::real(1.0));
    EXPECT_NE(one, PlistValue::boolean(true));
    EXPECT_NE(PlistValue::date(5), PlistValue::real(5));
    // Both are empty, so the kind alone tells them apart.
    EXPECT_NE(PlistValue::string(""), PlistValue::data({}));
    EXPECT_EQ(PlistValue::date(5).asDate()->secondsSince2001, 5);
}

TEST(PlistValueTest, AValueThatIsNotADictionaryHasNoKeysAndIgnoresChanges) {
    PlistValue list = PlistValue::array({PlistValue::integer(1)});
    // A keyed change on an array has no effect and does not turn it into a dictionary; the last
    // check shows its one item intact.
    list.set("key", PlistValue::boolean(true));
    EXPECT_EQ(list.find("key"), nullptr);
    EXPECT_FALSE(list.erase("key"));
    EXPECT_EQ(list, PlistValue::array({PlistValue::integer(1)}));
}

// The string cases fit one reading: skip blanks, take a sign, skip zeros, then look at one
// character. A digit from 1 to 9 means true, so "007" is true, while "0.5" stops at the point and
// "0x1" at the x. Y, y, T and t also mean true, but not after a sign, as "+Y" shows.
TEST(PlistConversionTest, BoolValueFollowsFoundation) {
    const BoolCase cases[] = {
        {"YES", PlistValue::boolean(true), true},
        {"NO", PlistValue::boolean(false), false},
        {"integer 0", PlistValue::integer(0), false},
        {"integer 1", PlistValue::integer(1), true},
        {"integer -1", PlistValue::integer(-1), true},
        {"integer 2^40", PlistValue::integer(std::int64_t(1) << 40), true},
        {"real 0", PlistValue::real(0.0), false},
        {"real -0", PlistValue::real(-0.0), false},
        {"real 0.5", PlistValue::real(0.5), true},
        {"\"1\"", PlistValue::string("1"), true},
        {"\"0\"", PlistValue::string("0"), false},
        {"\"YES\"", PlistValue::string("YES"), true},
        {"\"yes\"", PlistValue::string("yes"), true},
        {"\"true\"", PlistValue::string("true"), true},
        {"\"T\"", PlistValue::string("T"), true},
        {"\"NO\"", PlistValue::string("NO"), false},
        {"\"no\"", PlistValue::string("no"), false},
        {"\"false\"", PlistValue::string("false"), false},
        {"empty string", PlistValue::string(""), false},
        {"blank string", PlistValue::string(" \t\n"), false},
        {"\"abc\"", PlistValue::string("abc"), false},
        {"\" 12x\"", PlistValue::string(" 12x"), true},
        {"\"\\t\\n y\"", PlistValue::string("\t\n y"), true},
        {"\"+1\"", PlistValue::string("+1"), true},
        {"\"-5\"", PlistValue::string("-5"), true},
        {"\"007\"", PlistValue::string("007"), true},
        {"\"000\"", PlistValue::string("000"), false},
        {"\"-0\"", PlistValue::string("-0"), false},
        {"\"0.5\"", PlistValue::string("0.5"), false},
        {"\"0x1\"", PlistValue::string("0x1"), false},
        {"\"+Y\"", PlistValue::string("+Y"), false},
        {"\"9\"", PlistValue::string("9"), true},
        {"data", PlistValue::data({1}), std::nullopt},
        {"date", PlistValue::date(1), std::nullopt},
        {"array", PlistValue::array({PlistValue::boolean(true)}), std::nullopt},
        {"dictionary", PlistValue::dictionary(), std::nullopt},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boolValue(&c.value), c.expected);
    }
    // find returns null for a missing key, so its result can be passed straight in, and a missing
    // setting gives an empty optional, not false.
    EXPECT_EQ(boolValue(nullptr), std::nullopt);
}

// Out-of-range numbers clamp to the nearest int, fractions are cut towards zero (-3.9 gives -3)
// and NaN gives 0. Strings are read as blanks, a sign, then digits up to the first other
// character: "1.9" gives 1, and "- 5" gives 0 because a blank follows the sign.
TEST(PlistConversionTest, IntValueFollowsFoundation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const IntCase cases[] = {
        {"YES", PlistValue::boolean(true), 1},
        {"NO", PlistValue::boolean(false), 0},
        {"integer 42", PlistValue::integer(42), 42},
        {"integer -7", PlistValue::integer(-7), -7},
        {"integer max", PlistValue::integer(std::numeric_limits<std::int64_t>::max()), INT_MAX},
        {"integer min", PlistValue::integer(std::numeric_limits<std::int64_t>::min()), INT_MIN},
        {"real 3.9", PlistValue::real(3.9), 3},
        {"real -3.9", PlistValue::real(-3.9), -3},
        {"real 1e20", PlistValue::real(1e20), INT_MAX},
        {"real -1e20", PlistValue::real(-1e20), INT_MIN},
        {"real NaN", PlistValue::real(nan), 0},
        {"\"4\"", PlistValue::string("4"), 4},
        {"\" 12x\"", PlistValue::string(" 12x"), 12},
        {"\"abc\"", PlistValue::string("abc"), 0},
        {"empty string", PlistValue::string(""), 0},
        {"\"-12\"", PlistValue::string("-12"), -12},
        {"\"+5\"", PlistValue::string("+5"), 5},
        {"\"  -0042\"", PlistValue::string("  -0042"), -42},
        {"\"1.9\"", PlistValue::string("1.9"), 1},
        {"\"- 5\"", PlistValue::string("- 5"), 0},
        {"\"2147483647\"", PlistValue::string("2147483647"), INT_MAX},
        {"\"2147483648\"", PlistValue::string("2147483648"), INT_MAX},
        {"twenty digits", PlistValue::string("99999999999999999999"), INT_MAX},
        {"\"-2147483648\"", PlistValue::string("-2147483648"), INT_MIN},
        {"\"-2147483649\"", PlistValue::string("-2147483649"), INT_MIN},
        {"data", PlistValue::data({4}), std::nullopt},
        {"date", PlistValue::date(4), std::nullopt},
        {"array", PlistValue::array(), std::nullopt},
        {"dictionary", PlistValue::dictionary(), std::nullopt},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(intValue(&c.value), c.expected);
    }
    // A null pointer gives an empty optional, so a caller can tell a missing value from a stored
    // 0.
    EXPECT_EQ(intValue(nullptr), std::nullopt);
}
