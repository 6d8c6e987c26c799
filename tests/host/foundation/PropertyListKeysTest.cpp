#include "host/foundation/PropertyList.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string inPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

std::string times(std::size_t count, const std::string& part) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += part;
    return out;
}

PlistValue dictionaryOf(std::vector<std::pair<std::string, PlistValue>> entries) {
    PlistDictionary dictionary;
    for (auto& [key, value] : entries)
        dictionary.set(std::move(key), std::move(value));
    return PlistValue::dictionary(std::move(dictionary));
}

PlistValue yes() {
    return PlistValue::boolean(true);
}

struct XmlCase {
    const char* name;
    std::string body;
    std::optional<PlistValue> expected;
};

class XmlKeysAndText : public ::testing::TestWithParam<XmlCase> {};

// Dictionaries, keys and entities reach libplist rewritten (dictionaries as arrays, keys numbered, long runs
// of entities cut), so each case pins what a reader gets for one shape that the rewriting must leave as
// libplist reads it.
TEST_P(XmlKeysAndText, ReadAsLibplistReadsThem) {
    EXPECT_EQ(propertyList::read(inPlist(GetParam().body)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dictionaries, XmlKeysAndText,
    ::testing::Values(
        XmlCase{"KeysSpelledDifferentlyAreOneKeyInItsFirstPlaceWithItsLastValue",
                "<dict><key>a</key><true/><key>b</key><true/><key>&#97;</key><false/>"
                "<key><![CDATA[a]]></key><integer>7</integer></dict>",
                dictionaryOf({{"a", PlistValue::integer(7)}, {"b", yes()}})},
        XmlCase{"KeysThatLookNumberedKeepTheirText",
                "<dict><key>0:</key><true/><key>1:x</key><true/><key>12:30</key><string>noon</string></dict>",
                dictionaryOf({{"0:", yes()}, {"1:x", yes()}, {"12:30", PlistValue::string("noon")}})},
        XmlCase{"AKeyWhereAValueBelongsIsAStringValue",
                "<dict><key>a</key><key>b</key><key>c</key><integer>1</integer><key>d</key><key/></dict>",
                dictionaryOf({{"a", PlistValue::string("b")},
                              {"c", PlistValue::integer(1)},
                              {"d", PlistValue::string("")}})},
        XmlCase{"ALastKeyWithoutAValueIsDroppedAtEveryLevel",
                "<dict><key>a</key><dict><key>x</key><true/><key>dangling</key></dict>"
                "<key>b</key><true/><key>last</key></dict>",
                dictionaryOf({{"a", dictionaryOf({{"x", yes()}})}, {"b", yes()}})},
        XmlCase{
            "NestedKeysComeBackInFileOrder",
            "<dict><key>apps</key><dict><key>com.a</key><dict><key>hide_perapp</key><false/></dict>"
            "<key>com.b</key><array><dict><key>deep</key><true/></dict></array>"
            "<key>com.a</key><dict><key>hide_perapp</key><true/></dict></dict><key>after</key><true/></dict>",
            dictionaryOf({{"apps",
                           dictionaryOf({{"com.a", dictionaryOf({{"hide_perapp", yes()}})},
                                         {"com.b", PlistValue::array({dictionaryOf({{"deep", yes()}})})}})},
                          {"after", yes()}})},
        XmlCase{"KeysOutsideADictionaryAreStrings", "<array><key>a</key><key/></array>",
                PlistValue::array({PlistValue::string("a"), PlistValue::string("")})},
        XmlCase{"PlistElementsWithinADictionaryAreReadThrough",
                "<dict><plist><key>a</key></plist><true/></dict>", dictionaryOf({{"a", yes()}})},
        XmlCase{"AnEmptyKeyElementWhereAKeyBelongsIsUnreadable", "<dict><key/><true/></dict>", std::nullopt},
        XmlCase{"AnotherValueWhereAKeyBelongsIsUnreadable", "<dict><true/><key>a</key><true/></dict>",
                std::nullopt},
        XmlCase{"ClosingTagsThatNameAnotherContainerAreUnreadable",
                "<array><dict><key>a</key><array></dict></array></array>", std::nullopt}),
    NamedCase());

INSTANTIATE_TEST_SUITE_P(
    Entities, XmlKeysAndText,
    ::testing::Values(XmlCase{"ALongRunInAString", "<string>" + times(40, "&amp;") + "</string>",
                              PlistValue::string(std::string(40, '&'))},
                      XmlCase{"ARunThatEndsAtTheLastEntityOfAPart",
                              "<string>" + times(16, "&lt;") + "</string>",
                              PlistValue::string(std::string(16, '<'))},
                      XmlCase{"RunsAmongTextCommentsAndCdata",
                              "<string>" + times(20, "a&amp;") + "<!-- c -->" + times(17, "&#65;") +
                                  "<![CDATA[&amp;]]>&#x42;</string>",
                              PlistValue::string(times(20, "a&") + std::string(17, 'A') + "&amp;B")},
                      XmlCase{"ALongRunInAKey", "<dict><key>" + times(33, "&amp;") + "</key><true/></dict>",
                              dictionaryOf({{std::string(33, '&'), yes()}})},
                      XmlCase{"AnEntityWithoutItsSemicolonIsUnreadable",
                              "<string>" + times(16, "&amp;") + "&amp</string>", std::nullopt}),
    NamedCase());

} // namespace
