/*
 * Pins the conversion between JSON and property list values in both directions. Reading JSON has
 * to keep types and key order, refuse what a property list lacks, such as null, and stop at a
 * nesting limit. Writing JSON has to find a form for data, dates and numbers that JSON has no type
 * for. Several dumps are compared as exact text, because 1 and 1.0 are equal as nlohmann numbers
 * and would hide a changed type.
 */
#include "sim/PlistJson.h"

#include "host/foundation/PlistGuard.h"
#include "tests/support/ErrorText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Gives arrays nested in one another: 3 levels make `[[[]]]`.
std::string nestedJsonArrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

} // namespace

TEST(PlistJsonTest, JsonTypesBecomeTheirPropertyListTypesInOrder) {
    ErrorOr<PlistValue> value = plistJson::parse(
        R"({"zeta": true, "off": false, "name": "red", "amount": 4, "below": -5, "scale": 2.5, "whole": 1.0,
            "apps": ["a", {"b": 1}], "empty": {}, "big": 18446744073709551615})");
    ASSERT_TRUE(value) << errorText(value);

    PlistValue inner = PlistValue::dictionary();
    inner.set("b", PlistValue::integer(1));
    PlistValue expected = PlistValue::dictionary();
    expected.set("zeta", PlistValue::boolean(true));
    expected.set("off", PlistValue::boolean(false));
    expected.set("name", PlistValue::string("red"));
    expected.set("amount", PlistValue::integer(4));
    expected.set("below", PlistValue::integer(-5));
    expected.set("scale", PlistValue::real(2.5));
    // A number written with a fraction stays real even when it is whole; it must not turn into the
    // integer 1.
    expected.set("whole", PlistValue::real(1.0));
    expected.set("apps", PlistValue::array({PlistValue::string("a"), inner}));
    expected.set("empty", PlistValue::dictionary());
    // This is 2^64 - 1, above the signed 64-bit range, so it needs the unsigned kind.
    expected.set("big", PlistValue::unsignedInteger(UINT64_MAX));
    EXPECT_EQ(*value, expected);
}

TEST(PlistJsonTest, WhatAPropertyListCannotHoldIsRefusedWithItsPlace) {
    // The place is a JSON Pointer: a slash inside a key is written `~1` and array indexes count
    // from 0, so the null after 1 under `b/c` is at `/a/b~1c/1`. The pointer of the root is empty,
    // which is why the message uses words there.
    const struct {
        const char* json;
        const char* mention;
    } cases[] = {
        {"null", "the top"},
        {R"({"enable": null})", "/enable"},
        {R"({"a": {"b/c": [1, null]}})", "/a/b~1c/1"},
        {R"({"enable": tru})", "parse error"},
        {"", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_THAT(errorText(plistJson::parse(c.json)), testing::HasSubstr(c.mention));
    }
}

TEST(PlistJsonTest, NestingIsLimitedLikeAPropertyList) {
    // An empty error text means success: the limit itself is still accepted, and one level more is
    // refused.
    EXPECT_EQ(errorText(plistJson::parse(nestedJsonArrays(plistGuard::maxDepth))), "");
    EXPECT_THAT(errorText(plistJson::parse(nestedJsonArrays(plistGuard::maxDepth + 1))),
                testing::HasSubstr("nested too deeply"));
    // Recursion this deep could exhaust the stack; the parser has to come back with an ordinary
    // error instead.
    EXPECT_FALSE(plistJson::parse(nestedJsonArrays(100000)));
}

TEST(PlistJsonTest, DumpsKeepEveryPropertyListTypeApart) {
    PlistValue settings = PlistValue::dictionary();
    settings.set("zeta", PlistValue::boolean(true));
    settings.set("one", PlistValue::integer(1));
    settings.set("oneReal", PlistValue::real(1.0));
    settings.set("text", PlistValue::string("1"));
    // Four bytes are one full base64 group of three and one byte over, hence the two padding signs
    // in `AAEC/w==`.
    settings.set("bytes", PlistValue::data({0, 1, 2, 0xFF}));
    settings.set("noBytes", PlistValue::data({}));
    // Dates count seconds from the start of 2001 in UTC. The next one, -978307200, is 11,323 days
    // earlier: the start of 1970.
    settings.set("start", PlistValue::date(0));
    settings.set("unix", PlistValue::date(-978307200.0));
    // Shown as 00:01:01: the part of a second is cut off, not rounded up to 62.
    settings.set("fraction", PlistValue::date(61.9));
    // 730,485 days before 2001, which is the first day of year 1; the year is padded to four
    // digits.
    settings.set("first", PlistValue::date(-63113904000.0));
    settings.set("big", PlistValue::unsignedInteger(UINT64_MAX));
    settings.set("list", PlistValue::array({PlistValue::real(-0.5), PlistValue::dictionary()}));
    EXPECT_EQ(
        plistJson::toJson(settings).dump(),
        R"({"zeta":true,"one":1,"oneReal":1.0,"text":"1","bytes":"AAEC/w==","noBytes":"",)"
        R"("start":"2001-01-01T00:00:00Z","unix":"1970-01-01T00:00:00Z","fraction":"2001-01-01T00:01:01Z",)"
        R"("first":"0001-01-01T00:00:00Z","big":18446744073709551615,"list":[-0.5,{}]})");
}

TEST(PlistJsonTest, ValuesJsonCannotShowBecomeNullOrReplacementCharacters) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e300 is a finite number of seconds but far beyond any date that can be shown, so it becomes
    // null like the NaN.
    PlistValue odd =
        PlistValue::array({PlistValue::real(nan), PlistValue::real(infinity), PlistValue::date(1e300),
                           PlistValue::date(nan), PlistValue::string("latin \xE9")});
    EXPECT_EQ(plistJson::toJson(odd).dump(), "[null,null,null,null,\"latin \xEF\xBF\xBD\"]");

    PlistValue oddKey = PlistValue::dictionary();
    oddKey.set("\xFF", PlistValue::boolean(true));
    EXPECT_EQ(plistJson::toJson(oddKey).dump(), "{\"\xEF\xBF\xBD\":true}");
}

// A NUL written as \u0000 once entered as it was and made the file unwritable as XML.
TEST(PlistJsonTest, ControlCharactersAreReplacedAtEntry) {
    // The raw string hands the escapes to the JSON parser as they are. The control characters
    // exist only after parsing, so cleaning the text beforehand would not find them.
    ErrorOr<PlistValue> value = plistJson::parse(R"({"a\u0000b": "c\u0000\u0001d", "tab": "\t"})");
    ASSERT_TRUE(value) << errorText(value);
    PlistValue expected = PlistValue::dictionary();
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it. The d below is split off for the same reason.
    expected.set("a\xEF\xBF\xBD"
                 "b",
                 PlistValue::string("c\xEF\xBF\xBD\xEF\xBF\xBD"
                                    "d"));
    expected.set("tab", PlistValue::string("\t"));
    EXPECT_EQ(*value, expected);
}

TEST(PlistJsonTest, JsonSurvivesARoundTripThroughAPropertyList) {
    // The keys are out of alphabetical order, and ordered_json compares objects entry by entry, so
    // a sorted result would fail.
    const Json original = Json::parse(R"({"b": [true, 2, 2.25, "x"], "a": {"nested": {}}, "c": -9})");
    ErrorOr<PlistValue> value = plistJson::toPlist(original);
    ASSERT_TRUE(value) << errorText(value);
    EXPECT_EQ(plistJson::toJson(*value), original);
}

// ordered_json looks keys up one by one: dumping 100,000 keys once took 20 seconds. Order and values stay.
TEST(PlistJsonTest, ALargeDictionaryDumpsInItsOrder) {
    PlistValue settings = PlistValue::dictionary();
    for (int i = 200000; i > 0; --i)
        settings.set("k" + std::to_string(i), PlistValue::integer(i));
    // Two different keys that look alike once shown: FF is replaced by U+FFFD, and the next key is
    // that character already. So 200,002 entries go in and 200,001 come out.
    settings.set("\xFF", PlistValue::boolean(true));
    settings.set("\xEF\xBF\xBD", PlistValue::boolean(false));
    Json dumped = plistJson::toJson(settings);
    ASSERT_EQ(dumped.size(), 200001u);
    EXPECT_EQ(dumped.begin().key(), "k200000");
    EXPECT_EQ(dumped["k1"], 1);
    EXPECT_EQ(dumped["\xEF\xBF\xBD"], false) << "the later of two keys shown alike wins, in one place";
}

// A `settings` line of 50,000 keys once took seconds: ordered_json's parser looks each key up one by one.
TEST(PlistJsonTest, ALargeObjectParsesInItsOrderARepeatedKeyInItsFirstPlace) {
    // `again` opens and closes the object. The later value, 2, wins but the first place is kept,
    // so k199999 is the last entry.
    std::string text = "{\"again\": 1";
    for (int i = 0; i < 200000; ++i)
        text += ",\"k" + std::to_string(i) + "\": [" + std::to_string(i) + "]";
    text += ",\"again\": 2}";
    ErrorOr<PlistValue> value = plistJson::parse(text);
    ASSERT_TRUE(value) << errorText(value);
    const PlistDictionary& entries = *value->asDictionary();
    ASSERT_EQ(entries.size(), 200001u);
    EXPECT_EQ(entries.begin()->first, "again");
    EXPECT_EQ(entries.begin()->second, PlistValue::integer(2));
    EXPECT_EQ(*entries.find("k199999"), PlistValue::array({PlistValue::integer(199999)}));
    EXPECT_EQ((entries.end() - 1)->first, "k199999");
}
