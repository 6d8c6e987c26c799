/*
 * Tests that send property lists through propertyList in memory and on disk and compare what comes
 * back with the value that went in. An empty optional, or false from writeFile, stands for
 * refusal, and many tests place one input at a limit and another just past it. The limits come
 * from plistGuard, and libplist is called directly only to turn XML into binary input. File tests
 * run in a temporary folder of their own, so they can check its exact contents, including that no
 * temporary file stays behind.
 */
#include "host/foundation/PropertyList.h"

#include "host/foundation/PlistGuard.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <plist/plist.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One of every type, keys deliberately out of alphabetical order.
PlistValue everyType() {
    PlistValue nested = PlistValue::dictionary();
    nested.set("b", PlistValue::boolean(false));
    nested.set("a", PlistValue::string("inner"));

    PlistValue root = PlistValue::dictionary();
    root.set("zeta", PlistValue::boolean(true));
    root.set("alpha", PlistValue::integer(-42));
    // A double cannot hold the largest 64-bit integer exactly, so these two ends of the range
    // would show an integer that passed through one.
    root.set("min", PlistValue::integer(std::numeric_limits<std::int64_t>::min()));
    root.set("max", PlistValue::integer(std::numeric_limits<std::int64_t>::max()));
    // 0.1 has no exact binary form, so the written text needs enough digits to give the same
    // double again.
    root.set("tenth", PlistValue::real(0.1));
    root.set("huge", PlistValue::real(1e300));
    root.set("negative", PlistValue::real(-2.5));
    root.set("infinite", PlistValue::real(std::numeric_limits<double>::infinity()));
    // Mixes UTF-8 characters of two and three bytes with markup, both kinds of quote, the end mark
    // of a CDATA section and a carriage return, which an XML parser would turn into a newline if
    // it stood raw in the file.
    root.set("text", PlistValue::string("caf\xC3\xA9 \xE2\x82\xAC <&> \"q\" 'a' ]]> \ttab\nline\r\nCRLF"));
    root.set("empty", PlistValue::string(""));
    root.set("key <&> \"quoted\"", PlistValue::string("key with markup"));
    root.set("", PlistValue::string("empty key"));
    // The zero bytes at the start and the end would be lost if the data were treated as terminated
    // text.
    root.set("bytes", PlistValue::data({0, 1, 2, 0xFF, 0}));
    root.set("noBytes", PlistValue::data({}));
    // Dates count seconds from 2001-01-01T00:00:00Z, so -86400 below is one day earlier,
    // 2000-12-31.
    root.set("date", PlistValue::date(123456789));
    root.set("before2001", PlistValue::date(-86400));
    root.set("list",
             PlistValue::array({PlistValue::integer(1), PlistValue::array(), PlistValue::dictionary()}));
    root.set("nested", nested);
    return root;
}

// Lets libplist parse the XML into a node tree and write that tree as binary. The XML must be a
// document that libplist can parse, since the tree is used without a check.
std::string toBinary(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), std::uint32_t(xml.size()), &root);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // The length is passed because binary property lists contain zero bytes. The copy must come
    // before the buffer is freed; the buffer and the tree are separate allocations, and each is
    // released by its own libplist call.
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return binary;
}

std::string xmlDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// The innermost empty array is level 1 and each pass wraps it once more, so 3 gives [[[]]]. Zero
// levels gives the same single array as one.
PlistValue nestedArrays(std::size_t levels) {
    PlistValue value = PlistValue::array();
    for (std::size_t i = 1; i < levels; ++i)
        value = PlistValue::array({std::move(value)});
    return value;
}

// Lists keys in iteration order, so that a test can check the order by itself. The value must be a
// dictionary, because the result of asDictionary is dereferenced at once.
std::vector<std::string> keysOf(const PlistValue& value) {
    std::vector<std::string> keys;
    for (const auto& [key, item] : *value.asDictionary())
        keys.push_back(key);
    return keys;
}

// GoogleTest builds a new fixture for each test, so tests share no folder and may leave files,
// folders or a FIFO for TearDown to remove.
class PropertyListFileTest : public ::testing::Test {
protected:
    fs::path m_folder;

    void SetUp() override {
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable string, which afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "plist-test-XXXXXX").string();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // m_folder still empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // The order of directory entries is unspecified, so comparing the result with a fixed list
    // works only while at most one name is expected.
    std::vector<std::string> folderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void put(const fs::path& path, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the next call reads it. An existing file is truncated first.
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

} // namespace

TEST(PropertyListTest, EveryTypeSurvivesXmlAndBinaryInItsOrder) {
    const PlistValue original = everyType();
    std::optional<std::string> xml = propertyList::xml(original);
    ASSERT_TRUE(xml);

    std::optional<PlistValue> fromXml = propertyList::read(*xml);
    ASSERT_TRUE(fromXml);
    EXPECT_EQ(*fromXml, original);
    // Key order gets a check of its own, so a change of order fails here by name.
    EXPECT_EQ(keysOf(*fromXml), keysOf(original));

    // The binary input is made from the XML just written, so this step also needs that XML to be
    // readable by libplist itself.
    std::optional<PlistValue> fromBinary = propertyList::read(toBinary(*xml));
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(*fromBinary, original);
}

TEST(PropertyListTest, ReadsAnXmlFileAsFoundationWritesIt) {
    const std::string file = xmlDocument(R"(<dict>
	<key>enable</key><true/>
	<key>badge</key><false/>
	<key>amount</key><string>3</string>
	<key>count</key><integer>-5</integer>
	<key>scale</key><real>2.5</real>
	<key>icon</key><data>AAEC/w==</data>
	<key>when</key><date>2001-01-02T00:00:01Z</date>
	<key>enable</key><string>again</string>
	<key>apps</key><array><string>com.apple.mobilemail</string></array>
</dict>)");
    std::optional<PlistValue> value = propertyList::read(file);
    ASSERT_TRUE(value);

    // A repeated key keeps its first place and takes its last value.
    EXPECT_EQ(keysOf(*value), (std::vector<std::string>{"enable", "badge", "amount", "count", "scale", "icon",
                                                        "when", "apps"}));
    // The second "enable" replaces true with a string: a repeated key may change the type of its
    // value.
    EXPECT_EQ(*value->find("enable"), PlistValue::string("again"));
    EXPECT_EQ(*value->find("badge"), PlistValue::boolean(false));
    // Text that looks like a number stays a string, because the element decides the type.
    EXPECT_EQ(*value->find("amount"), PlistValue::string("3"));
    EXPECT_EQ(*value->find("count"), PlistValue::integer(-5));
    EXPECT_EQ(*value->find("scale"), PlistValue::real(2.5));
    EXPECT_EQ(*value->find("icon"), PlistValue::data({0, 1, 2, 0xFF}));
    // One day and one second after the start of 2001: 86400 + 1.
    EXPECT_EQ(*value->find("when"), PlistValue::date(86401));
    EXPECT_EQ(*value->find("apps"), PlistValue::array({PlistValue::string("com.apple.mobilemail")}));
}

TEST(PropertyListTest, AnyRootTypeIsAValidPropertyList) {
    EXPECT_EQ(propertyList::read(xmlDocument("<string>hello</string>")), PlistValue::string("hello"));
    EXPECT_EQ(propertyList::read(xmlDocument("<array><true/></array>")),
              PlistValue::array({PlistValue::boolean(true)}));
    EXPECT_EQ(propertyList::read(xmlDocument("<integer>7</integer>")), PlistValue::integer(7));
}

TEST(PropertyListTest, DamagedInputReadsAsAbsent) {
    const std::string valid = *propertyList::xml(everyType());
    // The PNG header has zero bytes within it, so its length of 16 is given explicitly. The last
    // entry is cut just before a key, so the elements before the cut are complete and only the
    // closing tags of the dictionary and the document are absent.
    const std::string damaged[] = {
        "",
        "not a property list",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "bplist00",
        "bplist00garbage that has no trailer at all, just words and more words",
        xmlDocument("<dict><key>a</key><string>unterminated</dict>"),
        xmlDocument("<strin>wrong tag</strin>"),
        xmlDocument("<string>&undefined;</string>"),
        valid.substr(0, valid.size() / 2),
        valid.substr(0, valid.find("<key>tenth")),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.substr(0, 60));
        EXPECT_EQ(propertyList::read(bytes), std::nullopt);
    }
}

// XML parsers turn a raw carriage return, alone or before a newline, into a newline. Written raw,
// "a\r\nb\rc" would come back as "a\nb\nc"; as a reference it survives, while the newline itself
// can stay raw.
TEST(PropertyListTest, CarriageReturnsAreWrittenAsCharacterReferences) {
    PlistValue value = PlistValue::dictionary();
    value.set("line\rkey", PlistValue::string("a\r\nb\rc"));
    std::optional<std::string> xml = propertyList::xml(value);
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->find('\r'), std::string::npos);
    EXPECT_NE(xml->find("a&#13;\nb&#13;c"), std::string::npos);
    EXPECT_EQ(propertyList::read(*xml), value);
}

TEST(PropertyListTest, TextXmlCannotCarryIsRefusedRatherThanWrittenRaw) {
    // Holds control characters that XML 1.0 forbids, then byte sequences that are not valid UTF-8,
    // then U+FFFF, which is well encoded but not an XML character. The text with a zero byte needs
    // its length of 10, or the string would end at "nul".
    const std::string refused[] = {
        "bell\x07",
        "escape\x1B[0m",
        "unit\x1F separator",
        std::string("nul\0inside", 10),
        "truncated \xC3",
        "lone continuation \x80",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        "noncharacter \xEF\xBF\xBF",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(propertyList::xml(PlistValue::string(text)), std::nullopt);

        // The same text is tried as the root, as a key and within an array in a dictionary: one
        // bad string anywhere must refuse the whole document.
        PlistValue asKey = PlistValue::dictionary();
        asKey.set(text, PlistValue::boolean(true));
        EXPECT_EQ(propertyList::xml(asKey), std::nullopt);

        PlistValue deepInside = PlistValue::dictionary();
        deepInside.set("apps", PlistValue::array({PlistValue::integer(1), PlistValue::string(text)}));
        EXPECT_EQ(propertyList::xml(deepInside), std::nullopt);
    }
    // Near neighbours of the refused texts that XML does allow: DEL, tab and newline, a character
    // of four bytes, and U+FFFD, two code points below U+FFFF.
    for (const char* text : {"delete \x7F", "tab\tnewline\n", "\xF0\x9F\x98\x80 emoji", "\xEF\xBF\xBD"}) {
        SCOPED_TRACE(text);
        std::optional<std::string> xml = propertyList::xml(PlistValue::string(text));
        ASSERT_TRUE(xml);
        EXPECT_EQ(propertyList::read(*xml), PlistValue::string(text));
    }
}

// libplist's date calls hold 32-bit seconds, so dates beyond 1932-2069 once read as 1932-12-13T20:45:52Z
// and were written back so.
TEST(PropertyListTest, XmlDatesOfEveryYearAreReadAndWrittenAsTheirText) {
    // The years 0001 and 9999 mark the ends of the range. -2147483649 and 2147483648 each lie one
    // second outside signed 32 bits when counted from 2001, and the 2038 date is the first second
    // outside them when counted from 1970.
    const struct {
        const char* text;
        double seconds;
    } dates[] = {
        {"0001-01-01T00:00:00Z", -63113904000.0}, {"1600-02-29T12:00:00Z", -12649262400.0},
        {"1932-12-13T20:45:51Z", -2147483649.0},  {"2000-12-31T23:59:59Z", -1.0},
        {"2038-01-19T03:14:08Z", 1169176448.0},   {"2069-01-19T03:14:08Z", 2147483648.0},
        {"9999-12-31T23:59:59Z", 252423993599.0},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.text);
        const std::string element = std::string("<date>") + c.text + "</date>";
        std::optional<PlistValue> value = propertyList::read(xmlDocument(element));
        ASSERT_EQ(value, PlistValue::date(c.seconds));
        std::optional<std::string> xml = propertyList::xml(*value);
        ASSERT_TRUE(xml);
        // Looks for the exact element, so a date written in another spelling of the same moment
        // would fail.
        EXPECT_NE(xml->find(element), std::string::npos) << *xml;
    }
    // Each text breaks one rule: year zero, 29 February in a common year, month 13, hour 24,
    // minute 60, a year of one or five digits, a fraction, and a space instead of the T.
    for (const char* refused : {"0000-12-31T23:59:59Z", "2026-02-29T00:00:00Z", "2026-13-01T00:00:00Z",
                                "2026-01-01T24:00:00Z", "2026-01-01T00:60:00Z", "1-01-01T00:00:00Z",
                                "10000-01-01T00:00:00Z", "2026-01-01T00:00:00.5Z", "2026-01-01 00:00:00Z"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(propertyList::read(xmlDocument(std::string("<date>") + refused + "</date>")), std::nullopt);
    }
}

// XML dates are whole seconds: a date with a fraction (read from a binary file) goes out as binary.
TEST(PropertyListTest, WhatXmlCannotCarryExactlyIsWrittenAsBinaryOrNotAtAll) {
    // The last value is half a second after 9999-12-31T23:59:59Z. It is still within year 9999, so
    // only the fraction keeps it out of XML.
    for (double seconds : {1.75, -0.5, 252423993599.5}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(propertyList::xml(PlistValue::date(seconds)), std::nullopt);
        std::optional<std::string> bytes = propertyList::bytes(PlistValue::date(seconds));
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(plistGuard::isBinary(*bytes));
        EXPECT_EQ(propertyList::read(*bytes), PlistValue::date(seconds));
    }
    // One second before year 1 and the first second of year 10000, then values that are no moment
    // at all. Binary could store these doubles, yet bytes must refuse them too.
    for (double refused : {-63113904001.0, 252423993600.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(propertyList::bytes(PlistValue::date(refused)), std::nullopt);
    }
}

// libplist writes -0.0 as 0.0, and 2^64-1 as -1 unless its node was read as unsigned.
TEST(PropertyListTest, NegativeZeroAndUnsignedIntegersAreWrittenAsThemselves) {
    // UINT64_MAX and -1 have the same 64 bits, so having both in one array shows that the sign is
    // kept apart from the bits.
    PlistValue values = PlistValue::array({PlistValue::real(-0.0), PlistValue::unsignedInteger(UINT64_MAX),
                                           PlistValue::integer(-1), PlistValue::real(0.0)});
    std::optional<std::string> xml = propertyList::xml(values);
    ASSERT_TRUE(xml);
    for (const char* element : {"<real>-0.0</real>", "<integer>18446744073709551615</integer>",
                                "<integer>-1</integer>", "<real>0.0</real>"})
        EXPECT_NE(xml->find(element), std::string::npos) << element << " in " << *xml;
    std::optional<PlistValue> read = propertyList::read(*xml);
    ASSERT_EQ(read, values);
    // -0.0 == 0.0 is true for doubles, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(*(*read->asArray())[0].asReal()));
}

TEST(PropertyListTest, WritesOnlyWhatItWouldReadBack) {
    // The depth limit is inclusive: maxDepth levels, counting the innermost empty array, are
    // written, and one more is refused.
    EXPECT_TRUE(propertyList::xml(nestedArrays(plistGuard::maxDepth)));
    EXPECT_EQ(propertyList::xml(nestedArrays(plistGuard::maxDepth + 1)), std::nullopt);

    // maxNodes items are refused and one fewer is accepted, which leaves one place for the array
    // that holds them.
    PlistArray many(plistGuard::maxNodes, PlistValue::boolean(true));
    EXPECT_EQ(propertyList::xml(PlistValue::array(many)), std::nullopt);
    many.pop_back();
    EXPECT_TRUE(propertyList::xml(PlistValue::array(many)));

    // Within the node limit but beyond the file size limit once written.
    std::string large(plistGuard::maxBytes, 'x');
    // The text alone already fills maxBytes, so the tags around it push the document over.
    EXPECT_EQ(propertyList::xml(PlistValue::string(large)), std::nullopt);
}

TEST_F(PropertyListFileTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    const fs::path path = m_folder / "com.trivela.settings.plist";
    put(path, "old contents");
    ASSERT_TRUE(propertyList::writeFile(path, everyType()));

    // A single name in the folder shows both that the new file took the old one's place and that
    // nothing else was left beside it.
    EXPECT_EQ(folderContents(), std::vector<std::string>{path.filename().string()});
    EXPECT_EQ(contents(path), *propertyList::xml(everyType()));
    EXPECT_EQ(propertyList::readFile(path), everyType());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode, leaving the permissions: the owner may read
    // and write, everyone else may only read.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(PropertyListFileTest, RefusedValueLeavesTheOldFileIntact) {
    const fs::path path = m_folder / "settings.plist";
    const std::string old = *propertyList::xml(PlistValue::dictionary());
    put(path, old);

    PlistValue bad = PlistValue::dictionary();
    bad.set("enable", PlistValue::string("\x01"));
    // The refusal must come before the old file is touched, so both its bytes and the folder
    // listing are checked afterwards.
    EXPECT_FALSE(propertyList::writeFile(path, bad));
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(folderContents(), std::vector<std::string>{"settings.plist"});
}

TEST_F(PropertyListFileTest, FailedRenameRemovesTheTemporaryFile) {
    const fs::path occupied = m_folder / "settings.plist";
    // A file cannot be renamed over a directory, so the write fails at its final step, when a
    // temporary file may already exist. The inner folder shows that the directory in the way was
    // not cleared.
    fs::create_directories(occupied / "inside");
    EXPECT_FALSE(propertyList::writeFile(occupied, everyType()));
    EXPECT_EQ(folderContents(), std::vector<std::string>{"settings.plist"});
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));

    // Here the parent folder does not exist; the path after it ends in a separator and so has no
    // file name.
    EXPECT_FALSE(propertyList::writeFile(m_folder / "missing" / "settings.plist", everyType()));
    EXPECT_FALSE(propertyList::writeFile(m_folder / "", everyType()));
}

TEST_F(PropertyListFileTest, UnreadableFilesReadAsAbsent) {
    EXPECT_EQ(propertyList::readFile(m_folder / "missing.plist"), std::nullopt);
    EXPECT_EQ(propertyList::readFile(m_folder), std::nullopt);

    put(m_folder / "empty.plist", "");
    EXPECT_EQ(propertyList::readFile(m_folder / "empty.plist"), std::nullopt);

    // Reading a FIFO would block for ever if the reader opened it for reading like a file.
    ASSERT_EQ(mkfifo((m_folder / "fifo.plist").c_str(), 0644), 0);
    EXPECT_EQ(propertyList::readFile(m_folder / "fifo.plist"), std::nullopt);
}

TEST_F(PropertyListFileTest, FilesOverTheSizeLimitAreNotRead) {
    const std::string document = xmlDocument("<true/>");
    // XML allows white space after the root element, so spaces bring the document to exactly
    // maxBytes without changing its value. One more space must then be refused, from a file and
    // from memory alike.
    const std::string padding(plistGuard::maxBytes - document.size(), ' ');
    put(m_folder / "limit.plist", document + padding);
    EXPECT_EQ(propertyList::readFile(m_folder / "limit.plist"), PlistValue::boolean(true));
    put(m_folder / "over.plist", document + padding + " ");
    EXPECT_EQ(propertyList::readFile(m_folder / "over.plist"), std::nullopt);
    EXPECT_EQ(propertyList::read(document + padding + " "), std::nullopt);
}
