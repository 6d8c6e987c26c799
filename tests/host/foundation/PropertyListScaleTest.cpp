#include "host/foundation/PropertyList.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string key(int i) {
    return "k" + std::to_string(i);
}

// An XML dictionary of `keys` distinct keys, each written `repeats` times in a row with the values
// 0, 1, ...: a repeated key keeps its first place and its last value.
std::string xmlDictionary(int keys, int repeats) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (int i = 0; i < keys; ++i) {
        for (int r = 0; r < repeats; ++r)
            xml += "<key>" + key(i) + "</key><integer>" + std::to_string(r) + "</integer>";
    }
    return xml + "</dict></plist>";
}

struct DictionaryShape {
    const char* name;
    int keys;
    int repeats;
};

class PropertyListScale : public ::testing::TestWithParam<DictionaryShape> {};

// Each key was once added with a linear search, so a file of 100,000 keys took minutes to read; now it
// reads in a blink, whole and in order, repeated keys too (their time is measured in bench/).
TEST_P(PropertyListScale, ReadsEveryKeyOfALargeDictionaryInOrder) {
    auto [name, keys, repeats] = GetParam();
    std::optional<PlistValue> read = propertyList::read(xmlDictionary(keys, repeats));
    ASSERT_TRUE(read);
    const PlistDictionary& dictionary = *read->asDictionary();
    ASSERT_EQ(dictionary.size(), std::size_t(keys));
    int i = 0;
    for (const auto& [entryKey, value] : dictionary) {
        ASSERT_EQ(entryKey, key(i)) << "entry " << i;
        ASSERT_EQ(value, PlistValue::integer(repeats - 1)) << entryKey;
        ++i;
    }
    for (int probe : {0, keys / 2, keys - 1})
        EXPECT_EQ(*dictionary.find(key(probe)), PlistValue::integer(repeats - 1));
    EXPECT_EQ(dictionary.find(key(keys)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PropertyListScale,
                         ::testing::Values(DictionaryShape{"HundredThousandKeys", 100000, 1},
                                           DictionaryShape{"ThreeThousandKeysThreeTimesEach", 3000, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A binary array of `count` one-byte references to one small integer. Reading it once walked the array
// from its start for every element: 262,144 elements took minutes.
std::string binaryArrayOfSharedInteger(std::uint32_t count) {
    std::string bytes = "bplist00";
    bytes += '\xAF'; // an array whose count follows as a 4-byte integer
    bytes += '\x12';
    for (int shift : {24, 16, 8, 0})
        bytes += char(count >> shift & 0xFF);
    bytes.append(count, '\x01');
    const std::size_t integerAt = bytes.size();
    bytes += "\x10\x07";
    const std::size_t tableAt = bytes.size();
    for (std::size_t offset : {std::size_t(8), integerAt}) {
        for (int shift : {16, 8, 0})
            bytes += char(offset >> shift & 0xFF);
    }
    bytes.append(6, '\0');
    bytes += char(3); // offsets of three bytes
    bytes += char(1); // references of one byte
    for (std::uint64_t field : {std::uint64_t(2), std::uint64_t(0), std::uint64_t(tableAt)}) {
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += char(field >> shift & 0xFF);
    }
    return bytes;
}

TEST(PropertyListScale, ReadsALargeBinaryArrayInOrder) {
    constexpr std::uint32_t count = 250000;
    std::optional<PlistValue> read = propertyList::read(binaryArrayOfSharedInteger(count));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->asArray()->size(), count);
    EXPECT_EQ(read->asArray()->back(), PlistValue::integer(7));
}

TEST(PlistDictionaryTest, EraseKeepsTheOthersFindableInTheirOrder) {
    PlistDictionary dictionary;
    for (int i = 0; i < 5; ++i)
        dictionary.set(key(i), PlistValue::integer(i));
    EXPECT_TRUE(dictionary.erase(key(1)));
    EXPECT_FALSE(dictionary.erase(key(1)));
    dictionary.set(key(3), PlistValue::integer(33));
    dictionary.set(key(1), PlistValue::integer(11));
    std::vector<std::string> order;
    for (const auto& [entryKey, value] : dictionary)
        order.push_back(entryKey);
    EXPECT_EQ(order, (std::vector<std::string>{key(0), key(2), key(3), key(4), key(1)}));
    EXPECT_EQ(*dictionary.find(key(3)), PlistValue::integer(33));
    EXPECT_EQ(*dictionary.find(key(4)), PlistValue::integer(4));
    EXPECT_EQ(*dictionary.find(key(1)), PlistValue::integer(11));
}

} // namespace
