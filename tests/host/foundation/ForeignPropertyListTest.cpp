#include "host/foundation/PlistGuard.h"
#include "host/foundation/PropertyList.h"
#include "tests/support/ErrorText.h"
#include "tests/support/SourceTree.h"

#include <cmath>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

// Property lists written by other programs (Python's plistlib, plistutil), checked in under fixtures/ with
// the script that wrote them.
namespace {

std::filesystem::path fixture(const std::string& name) {
    return sourceTree() / "tests/host/foundation/fixtures" / name;
}

} // namespace

// 2,000 references to one string of 20 KB: a file of 22 KB that libplist would expand to 40 MB. The
// guard once counted values only, so such files (a 120 KB one took near 4 GB) were expanded in full.
TEST(ForeignPropertyList, SharedBytesAreCappedAsExpanded) {
    EXPECT_LT(std::filesystem::file_size(fixture("shared-string-bomb.bplist")), 32'000u);
    EXPECT_EQ(propertyList::readFile(fixture("shared-string-bomb.bplist")), std::nullopt);

    std::optional<PlistValue> honest = propertyList::readFile(fixture("shared-string-honest.bplist"));
    ASSERT_TRUE(honest);
    const PlistArray& names = *honest->find("names")->asArray();
    ASSERT_EQ(names.size(), 200u);
    EXPECT_EQ(names.back(), PlistValue::string(std::string(2000, 'y')));
}

// A 3 MB data value read from a binary file grows past the cap as XML: the file once could not be written
// back at all, so every later write (the pane's switches, SpringBoard's hasTouchID) failed silently.
TEST(ForeignPropertyList, WhatXmlCannotFitIsWrittenAsBinary) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("trivela-foreign-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    PlistValue settings = PlistValue::dictionary();
    settings.set("blob", PlistValue::data(PlistData(3 * 1024 * 1024, 0xAB)));
    settings.set("glow", PlistValue::boolean(true));
    EXPECT_EQ(errorText(propertyList::writeFile(folder / "settings.plist", settings)), "");
    EXPECT_EQ(propertyList::readFile(folder / "settings.plist"), settings);
    std::filesystem::remove_all(folder);
}

// Every failed write once said "an unreadable file there that cannot be kept aside", whatever the cause.
TEST(ForeignPropertyList, AFailedWriteSaysWhy) {
    const auto folder = std::filesystem::temp_directory_path() / ("trivela-why-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "settings.plist");
    PlistValue settings = PlistValue::dictionary();
    EXPECT_EQ(errorText(propertyList::writeFile(folder / "settings.plist", settings)),
              "it exists and is not a regular file");
    EXPECT_THAT(errorText(propertyList::writeFile(folder / "missing" / "settings.plist", settings)),
                testing::StartsWith("no temporary file can be made in its folder"));
    settings.set("huge", PlistValue::data(PlistData(plistGuard::maxBytes + 1)));
    EXPECT_EQ(errorText(propertyList::writeFile(folder / "other.plist", settings)),
              "it would hold a value no property list can carry, or more than 4 MB");
    std::filesystem::remove_all(folder);
}

struct ForeignFile {
    const char* name;
    const char* file;
    bool readable; // false: the file must read as unreadable, never as something it does not say
};

class ForeignFiles : public ::testing::TestWithParam<ForeignFile> {};

// Written by plistlib: a byte-order mark or UTF-16 once turned every setting off (and the next boot moved
// the file aside); lenient readings once changed values on write-back (abc as 0.0, 1970, empty data, a
// keyed archive's reference as a dictionary).
TEST_P(ForeignFiles, ReadAsTheySayOrNotAtAll) {
    std::optional<PlistValue> read = propertyList::readFile(fixture(GetParam().file));
    if (!GetParam().readable) {
        EXPECT_EQ(read, std::nullopt);
        return;
    }
    ASSERT_TRUE(read);
    PlistValue expected = PlistValue::dictionary();
    expected.set("amount", PlistValue::string("3"));
    expected.set("enable", PlistValue::boolean(true));
    expected.set("glow", PlistValue::boolean(true));
    expected.set("tint", PlistValue::string("blue"));
    EXPECT_EQ(*read, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Plistlib, ForeignFiles,
    ::testing::Values(ForeignFile{"Utf8ByteOrderMark", "bom-utf8.plist", true},
                      ForeignFile{"Utf16", "utf16.plist", true},
                      ForeignFile{"RealThatIsNoNumber", "lenient-real.plist", false},
                      ForeignFile{"DateThatIsNoDate", "lenient-date.plist", false},
                      ForeignFile{"DataThatIsNoBase64", "lenient-data.plist", false},
                      ForeignFile{"KeyedArchiveReference", "uid.bplist", false},
                      // "k\uD800y" beside "ky", and a key of a lone "\uDC00": libplist
                      // dropped the surrogates, merging the first and emptying the other.
                      ForeignFile{"LoneSurrogateKeys", "lone-surrogate-key.bplist", false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

PlistValue farDates(bool withFractions) {
    PlistValue dates = PlistValue::dictionary();
    dates.set("early", PlistValue::date(-63113904000.0));
    dates.set("before1932", PlistValue::date(-3172996800.0));
    dates.set("after2069", PlistValue::date(3129265800.0));
    dates.set("late", PlistValue::date(252423993599.0));
    dates.set("glow", PlistValue::boolean(true));
    if (withFractions) {
        dates.set("quarter", PlistValue::date(-3172996799.75));
        dates.set("lastHalfSecond", PlistValue::date(252423993599.5));
    }
    return dates;
}

PlistValue unsignedIntegers() {
    PlistValue integers = PlistValue::dictionary();
    integers.set("max", PlistValue::unsignedInteger(UINT64_MAX));
    integers.set("aboveInt64", PlistValue::unsignedInteger(std::uint64_t(1) << 63));
    integers.set("min", PlistValue::integer(INT64_MIN));
    integers.set("glow", PlistValue::boolean(true));
    return integers;
}

PlistValue zeroes() {
    PlistValue reals = PlistValue::dictionary();
    reals.set("minusZero", PlistValue::real(-0.0));
    reals.set("glow", PlistValue::boolean(true));
    return reals;
}

// -0.0 equals 0.0, so the sign is checked on its own.
void expectNegativeZero(const PlistValue& value) {
    ASSERT_TRUE(value.find("minusZero") && value.find("minusZero")->asReal());
    EXPECT_TRUE(std::signbit(*value.find("minusZero")->asReal()));
}

} // namespace

struct ForeignValue {
    const char* name;
    const char* file;
    PlistValue (*expected)();
};

class ForeignValues : public ::testing::TestWithParam<ForeignValue> {};

// libplist 2.2 alone read every date outside 1932-2069 as 1932-12-13T20:45:52Z and dropped fractions, read
// 2^64-1 as -1 (the guard then refused the file), wrote -0.0 as 0.0; each came back changed after a write.
TEST_P(ForeignValues, SurviveAReadAndAWrite) {
    const PlistValue expected = GetParam().expected();
    std::optional<PlistValue> read = propertyList::readFile(fixture(GetParam().file));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, expected);

    const auto folder =
        std::filesystem::temp_directory_path() / ("trivela-values-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_EQ(errorText(propertyList::writeFile(folder / "settings.plist", *read)), "");
    std::optional<PlistValue> again = propertyList::readFile(folder / "settings.plist");
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, expected);
    if (expected.find("minusZero")) {
        expectNegativeZero(*read);
        expectNegativeZero(*again);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OtherWriters, ForeignValues,
    ::testing::Values(
        ForeignValue{"FarDatesPlistlibXml", "dates.plist", [] { return farDates(false); }},
        ForeignValue{"FarDatesAndFractionsPlistlibBinary", "dates.bplist", [] { return farDates(true); }},
        ForeignValue{"FarDatesPlistutilBinary", "dates-plistutil.bplist", [] { return farDates(false); }},
        ForeignValue{"UnsignedPlistlibXml", "unsigned.plist", unsignedIntegers},
        ForeignValue{"UnsignedPlistlibBinary", "unsigned.bplist", unsignedIntegers},
        ForeignValue{"UnsignedPlistutilBinary", "unsigned-plistutil.bplist", unsignedIntegers},
        ForeignValue{"NegativeZeroPlistlibXml", "negative-zero.plist", zeroes},
        ForeignValue{"NegativeZeroPlistlibBinary", "negative-zero.bplist", zeroes}),
    [](const auto& info) { return std::string(info.param.name); });
