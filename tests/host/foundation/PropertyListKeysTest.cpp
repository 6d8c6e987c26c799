/*
 * Parameterised tests that wrap a fragment of XML in a complete property list, read it with
 * propertyList::read and compare the outcome with a value built in memory. Both the result and the
 * expectation are optionals, so one test body covers documents that must be read and documents
 * that must be refused. The cases come in two groups: one for how dictionaries pair up keys and
 * values, the other for character entities in strings and keys.
 */
#include "host/foundation/PropertyList.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The body goes in unescaped, so a case can hold entities, CDATA or deliberately mismatched tags
// exactly as they would stand in a file.
std::string xmlKeysDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

std::string repeatedPart(std::size_t count, const std::string& part) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += part;
    return out;
}

// Entries are set one after another, so the dictionary gets the order in which the case lists
// them. Taking the vector by value lets the keys and values be moved out.
PlistValue dictionaryOfEntries(std::vector<std::pair<std::string, PlistValue>> entries) {
    PlistDictionary dictionary;
    for (auto& [key, value] : entries)
        dictionary.set(std::move(key), std::move(value));
    return PlistValue::dictionary(std::move(dictionary));
}

PlistValue plistYes() {
    return PlistValue::boolean(true);
}

struct XmlKeysCase {
    const char* name;
    std::string body;
    // std::nullopt means that the whole document must be refused, which differs from an empty
    // string or an empty container.
    std::optional<PlistValue> expected;
};

class XmlKeysAndText : public ::testing::TestWithParam<XmlKeysCase> {};

// Dictionaries, keys and entities reach libplist rewritten (dictionaries as arrays, keys numbered, long runs
// of entities cut), so each case pins what a reader gets for one shape that the rewriting must leave as
// libplist reads it.
TEST_P(XmlKeysAndText, ReadAsLibplistReadsThem) {
    EXPECT_EQ(propertyList::read(xmlKeysDocument(GetParam().body)), GetParam().expected);
}

// In the first case "a", "&#97;" and the CDATA "a" are one key, since 97 is the code of "a": it
// stays ahead of "b" and ends as 7. Position decides what a key element is: after "a" still waits
// for its value, "b" becomes that value, and an empty key element gives "" there but is refused
// where a key belongs. In the nested case the second "com.a" replaces the first dictionary whole,
// so hide_perapp ends as true.
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, XmlKeysAndText,
    ::testing::Values(
        XmlKeysCase{"KeysSpelledDifferentlyAreOneKeyInItsFirstPlaceWithItsLastValue",
                    "<dict><key>a</key><true/><key>b</key><true/><key>&#97;</key><false/>"
                    "<key><![CDATA[a]]></key><integer>7</integer></dict>",
                    dictionaryOfEntries({{"a", PlistValue::integer(7)}, {"b", plistYes()}})},
        XmlKeysCase{
            "KeysThatLookNumberedKeepTheirText",
            "<dict><key>0:</key><true/><key>1:x</key><true/><key>12:30</key><string>noon</string></dict>",
            dictionaryOfEntries(
                {{"0:", plistYes()}, {"1:x", plistYes()}, {"12:30", PlistValue::string("noon")}})},
        XmlKeysCase{"AKeyWhereAValueBelongsIsAStringValue",
                    "<dict><key>a</key><key>b</key><key>c</key><integer>1</integer><key>d</key><key/></dict>",
                    dictionaryOfEntries({{"a", PlistValue::string("b")},
                                         {"c", PlistValue::integer(1)},
                                         {"d", PlistValue::string("")}})},
        XmlKeysCase{
            "ALastKeyWithoutAValueIsDroppedAtEveryLevel",
            "<dict><key>a</key><dict><key>x</key><true/><key>dangling</key></dict>"
            "<key>b</key><true/><key>last</key></dict>",
            dictionaryOfEntries({{"a", dictionaryOfEntries({{"x", plistYes()}})}, {"b", plistYes()}})},
        XmlKeysCase{
            "NestedKeysComeBackInFileOrder",
            "<dict><key>apps</key><dict><key>com.a</key><dict><key>hide_perapp</key><false/></dict>"
            "<key>com.b</key><array><dict><key>deep</key><true/></dict></array>"
            "<key>com.a</key><dict><key>hide_perapp</key><true/></dict></dict><key>after</key><true/></dict>",
            dictionaryOfEntries(
                {{"apps", dictionaryOfEntries(
                              {{"com.a", dictionaryOfEntries({{"hide_perapp", plistYes()}})},
                               {"com.b", PlistValue::array({dictionaryOfEntries({{"deep", plistYes()}})})}})},
                 {"after", plistYes()}})},
        XmlKeysCase{"KeysOutsideADictionaryAreStrings", "<array><key>a</key><key/></array>",
                    PlistValue::array({PlistValue::string("a"), PlistValue::string("")})},
        XmlKeysCase{"PlistElementsWithinADictionaryAreReadThrough",
                    "<dict><plist><key>a</key></plist><true/></dict>",
                    dictionaryOfEntries({{"a", plistYes()}})},
        XmlKeysCase{"AnEmptyKeyElementWhereAKeyBelongsIsUnreadable", "<dict><key/><true/></dict>",
                    std::nullopt},
        XmlKeysCase{"AnotherValueWhereAKeyBelongsIsUnreadable", "<dict><true/><key>a</key><true/></dict>",
                    std::nullopt},
        XmlKeysCase{"ClosingTagsThatNameAnotherContainerAreUnreadable",
                    "<array><dict><key>a</key><array></dict></array></array>", std::nullopt}),
    NamedCase());

// No entity may be lost or doubled where a run is cut, so 40 entities must give exactly 40
// ampersands. In the mixed case the comment adds nothing, the "&amp;" within CDATA stays five
// literal characters, and "&#x42;" after it becomes "B". In the last case 16 complete entities
// come before the one without a semicolon, and the document is still refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Entities, XmlKeysAndText,
    ::testing::Values(
        XmlKeysCase{"ALongRunInAString", "<string>" + repeatedPart(40, "&amp;") + "</string>",
                    PlistValue::string(std::string(40, '&'))},
        XmlKeysCase{"ARunThatEndsAtTheLastEntityOfAPart", "<string>" + repeatedPart(16, "&lt;") + "</string>",
                    PlistValue::string(std::string(16, '<'))},
        XmlKeysCase{"RunsAmongTextCommentsAndCdata",
                    "<string>" + repeatedPart(20, "a&amp;") + "<!-- c -->" + repeatedPart(17, "&#65;") +
                        "<![CDATA[&amp;]]>&#x42;</string>",
                    PlistValue::string(repeatedPart(20, "a&") + std::string(17, 'A') + "&amp;B")},
        XmlKeysCase{"ALongRunInAKey", "<dict><key>" + repeatedPart(33, "&amp;") + "</key><true/></dict>",
                    dictionaryOfEntries({{std::string(33, '&'), plistYes()}})},
        XmlKeysCase{"AnEntityWithoutItsSemicolonIsUnreadable",
                    "<string>" + repeatedPart(16, "&amp;") + "&amp</string>", std::nullopt}),
    NamedCase());

} // namespace
