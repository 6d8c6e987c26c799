/*
 * Feeds hand-built XML property lists to propertyList::read and checks which come back as a value
 * and which as nullopt. The helpers assemble the input: repeated() multiplies a fragment,
 * document() puts the XML prologue and the plist element around a body, and deepArrays() uses both
 * for plain nesting. Depth and node counts are derived from plistGuard's limits, so those tests
 * stay at the edge when a limit changes. The rest covers NUL characters and integers that do not
 * fit in 64 bits.
 */
#include "host/foundation/PlistGuard.h"
#include "host/foundation/PropertyList.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

std::string repeated(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

std::string deepArrays(std::size_t levels, const std::string& innermost = "") {
    return document(repeated("<array>", levels) + innermost + repeated("</array>", levels));
}

} // namespace

TEST(PropertyListXmlGuardTest, NestingIsLimitedBeforeLibplistSeesIt) {
    EXPECT_TRUE(propertyList::read(deepArrays(plistGuard::maxDepth)));
    EXPECT_EQ(propertyList::read(deepArrays(plistGuard::maxDepth + 1)), std::nullopt);
    // A scalar is a level of its own, as in a binary file.
    EXPECT_TRUE(propertyList::read(deepArrays(plistGuard::maxDepth - 1, "<true/>")));
    // The same number of arrays passes when the innermost is empty, so it is the scalar that makes
    // maxDepth + 1 levels here.
    EXPECT_EQ(propertyList::read(deepArrays(plistGuard::maxDepth, "<true/>")), std::nullopt);
    EXPECT_EQ(propertyList::read(deepArrays(plistGuard::maxDepth, "<string>x</string>")), std::nullopt);
    // Deep enough to crash libplist when it frees what it parsed, and its C++ reader outright.
    EXPECT_EQ(propertyList::read(deepArrays(50000)), std::nullopt);
}

TEST(PropertyListXmlGuardTest, MarkupThatIsNotAnElementNeitherAddsNorHidesDepth) {
    // Tags inside comments, CDATA and processing instructions are text to libplist.
    const std::string quiet = repeated("<!-- <array><array> -->", 600) + "<?pi <array> ?>" +
                              "<string><![CDATA[" + repeated("<array>", 600) + "]]></string>";
    // Comments and the processing instruction leave no value behind, so the outer array holds one
    // string, and the tags in the CDATA section come back as its text.
    EXPECT_EQ(propertyList::read(document("<array>" + quiet + "</array>")),
              PlistValue::array({PlistValue::string(repeated("<array>", 600))}));

    // Closing tags in a comment must not let the real nesting around it pass unseen.
    const std::size_t half = plistGuard::maxDepth / 2 + 10;
    // The real nesting reaches 2 * half, at least 19 levels over the limit. A scan that counted
    // the commented closing tags would drop back to 0 halfway and see a peak of half.
    const std::string hidden = repeated("<array>", half) + "<!--" + repeated("</array>", half) + "-->" +
                               repeated("<array>", half) + repeated("</array>", 2 * half);
    EXPECT_EQ(propertyList::read(document(hidden)), std::nullopt);

    // libplist reads through plist elements at any level, so they add no depth.
    const std::size_t levels = plistGuard::maxDepth - 1;
    // The maxDepth - 1 arrays and the scalar make exactly maxDepth levels. If the plist elements
    // counted too, the depth would nearly double and the document would be refused.
    const std::string wrapped =
        repeated("<array><plist>", levels) + "<true/>" + repeated("</plist></array>", levels);
    EXPECT_TRUE(propertyList::read(document(wrapped)));
}

TEST(PropertyListXmlGuardTest, ElementsAreCountedAgainstTheNodeLimit) {
    // The array and its booleans: exactly the limit, then one more.
    const std::string within =
        document("<array>" + repeated("<true/>", plistGuard::maxNodes - 1) + "</array>");
    std::optional<PlistValue> value = propertyList::read(within);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->asArray()->size(), plistGuard::maxNodes - 1);
    EXPECT_EQ(
        propertyList::read(document("<array>" + repeated("<true/>", plistGuard::maxNodes) + "</array>")),
        std::nullopt);
    // Keys are values libplist builds too.
    EXPECT_EQ(propertyList::read(
                  document("<dict>" + repeated("<key>k</key><true/>", plistGuard::maxNodes / 2) + "</dict>")),
              std::nullopt);
}

TEST(PropertyListXmlGuardTest, StringsWithAnEmbeddedNulAreRefused) {
    // The lengths are given because a std::string made from a bare literal ends at its first NUL;
    // the first row is 8 + 1 + 1 + 1 + 9 = 20 bytes. The number in the last row is 2^32, which
    // turns into 0 when cut to 32 bits.
    const std::string refused[] = {
        document(std::string("<string>a\0b</string>", 20)),
        document(std::string("<dict><key>k\0</key><true/></dict>", 33)),
        document(std::string("<true/>\0", 8)),
        document("<string>a&#0;b</string>"),
        document("<string>a&#x0;b</string>"),
        document("<string>a&#00000;b</string>"),
        document("<dict><key>&#0;</key><true/></dict>"),
        document("<string>&#4294967296;</string>"),
    };
    for (const std::string& bytes : refused) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(propertyList::read(bytes), std::nullopt);
    }
    EXPECT_EQ(propertyList::read(document("<string>&#65;&#x42;</string>")), PlistValue::string("AB"));
}

TEST(PropertyListXmlGuardTest, IntegersOutside64BitsAreRefusedRatherThanWrapped) {
    // A row with nullopt must be refused. From 2^63 to 2^64 - 1 the value comes back as an
    // unsigned integer; 2^64 would wrap to 0, and one below INT64_MIN would wrap to INT64_MAX.
    const struct {
        const char* text;
        std::optional<PlistValue> value;
    } cases[] = {
        {"9223372036854775807", PlistValue::integer(INT64_MAX)},
        {"-9223372036854775808", PlistValue::integer(INT64_MIN)},
        {" 12 ", PlistValue::integer(12)},
        {"+7", PlistValue::integer(7)},
        {"0x7fffffffffffffff", PlistValue::integer(INT64_MAX)},
        {"0X10", PlistValue::integer(16)},
        {"9223372036854775808", PlistValue::unsignedInteger(std::uint64_t(1) << 63)},
        {"18446744073709551615", PlistValue::unsignedInteger(UINT64_MAX)},
        {"0xffffffffffffffff", PlistValue::unsignedInteger(UINT64_MAX)},
        {"18446744073709551616", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"-18446744073709551615", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"&#49;", std::nullopt},
        {"<![CDATA[99999999999999999999]]>", std::nullopt},
        {"1<!-- 99999999999999999999 -->", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is pasted in unescaped, so the rows with a character reference, CDATA or a
        // comment reach the reader as markup.
        EXPECT_EQ(propertyList::read(document(std::string("<integer>") + c.text + "</integer>")), c.value);
    }
}
