#include "host/foundation/PropertyList.h"

#include "host/foundation/PlistGuard.h"
#include "host/foundation/RegularFile.h"
#include "host/foundation/ReplaceFile.h"
#include "host/foundation/ValidText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <plist/plist.h>
#include <unordered_set>

namespace propertyList {
namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

std::optional<PlistValue> fromNode(plist_t node);

std::optional<PlistValue> fromArray(plist_t node) {
    PlistArray array;
    array.reserve(plist_array_get_size(node));
    // An iterator, as plist_array_get_item walks from the first element at every call.
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(node, &iterator);
    std::unique_ptr<void, decltype(&std::free)> iteratorOwner(iterator, &std::free);
    for (;;) {
        plist_t element = nullptr;
        plist_array_next_item(node, iterator, &element);
        if (!element)
            return PlistValue::array(std::move(array));
        std::optional<PlistValue> item = fromNode(element);
        if (!item)
            return std::nullopt;
        array.push_back(std::move(*item));
    }
}

std::optional<PlistValue> fromDictionary(plist_t node) {
    PlistDictionary dictionary;
    std::unordered_set<std::string> replaced; // keys that validText changed
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    std::unique_ptr<void, decltype(&std::free)> iteratorOwner(iterator, &std::free);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        std::unique_ptr<char, decltype(&std::free)> keyOwner(key, &std::free);
        if (!item)
            return PlistValue::dictionary(std::move(dictionary));
        std::optional<PlistValue> value = fromNode(item);
        if (!key || !value)
            return std::nullopt;
        // A repeated key keeps its first place and its last value, but two keys that differ only in bytes
        // that are not text would merge into one: such a file cannot be read faithfully.
        std::string text = validText(key);
        bool changed = text != key;
        if ((changed || replaced.contains(text)) && dictionary.find(text))
            return std::nullopt;
        if (changed)
            replaced.insert(text);
        dictionary.set(std::move(text), std::move(*value));
    }
}

double dateSeconds(plist_t node) {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // libplist answers the fraction's magnitude only; it shares the sign of the whole seconds. The earliest
    // whole second drops its fraction, which would take the date below what a property list can write.
    double fraction = std::abs(microseconds / 1e6);
    if (seconds == std::numeric_limits<std::int32_t>::min())
        fraction = 0;
    return seconds + (seconds < 0 ? -fraction : fraction);
}

std::optional<PlistValue> fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistValue::boolean(value != 0);
    }
    case PLIST_UINT: {
        // libplist keeps signed integers as their two's complement; the guard refused wider ones.
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PlistValue::integer(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PlistValue::real(value);
    }
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return PlistValue::string(text ? validText(std::string_view(text, length)) : std::string());
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        auto bytes = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
        return PlistValue::data(bytes ? PlistData(bytes, bytes + length) : PlistData());
    }
    case PLIST_DATE:
        return PlistValue::date(dateSeconds(node));
    case PLIST_ARRAY:
        return fromArray(node);
    case PLIST_DICT:
        return fromDictionary(node);
    default:
        return std::nullopt;
    }
}

bool isWritableDate(double seconds) {
    double whole = std::floor(seconds);
    return whole >= std::numeric_limits<std::int32_t>::min() &&
           whole <= std::numeric_limits<std::int32_t>::max();
}

// What xml() accepts, checked before libplist sees the value; the limits make sure it reads back.
bool isWritable(const PlistValue& value, std::size_t depth, std::size_t& nodes) {
    if (depth > plistGuard::maxDepth || ++nodes > plistGuard::maxNodes)
        return false;
    if (const std::string* text = value.asString())
        return isValidText(*text);
    if (const PlistDate* date = value.asDate())
        return isWritableDate(date->secondsSince2001);
    if (const PlistArray* array = value.asArray()) {
        return std::all_of(array->begin(), array->end(),
                           [&](const PlistValue& item) { return isWritable(item, depth + 1, nodes); });
    }
    if (const PlistDictionary* dictionary = value.asDictionary()) {
        return std::all_of(dictionary->begin(), dictionary->end(), [&](const PlistDictionary::Entry& entry) {
            return ++nodes <= plistGuard::maxNodes && isValidText(entry.first) &&
                   isWritable(entry.second, depth + 1, nodes);
        });
    }
    return true;
}

plist_t toNode(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::Boolean:
        return plist_new_bool(*value.asBoolean());
    case PlistValue::Type::Integer:
        return plist_new_uint(static_cast<std::uint64_t>(*value.asInteger()));
    case PlistValue::Type::Real:
        return plist_new_real(*value.asReal());
    case PlistValue::Type::String:
        return plist_new_string(value.asString()->c_str());
    case PlistValue::Type::Data: {
        const PlistData& data = *value.asData();
        return plist_new_data(data.empty() ? "" : reinterpret_cast<const char*>(data.data()), data.size());
    }
    case PlistValue::Type::Date:
        return plist_new_date(static_cast<std::int32_t>(std::floor(value.asDate()->secondsSince2001)), 0);
    case PlistValue::Type::Array: {
        plist_t array = plist_new_array();
        for (const PlistValue& item : *value.asArray())
            plist_array_append_item(array, toNode(item));
        return array;
    }
    case PlistValue::Type::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, item] : *value.asDictionary())
            plist_dict_set_item(dictionary, key.c_str(), toNode(item));
        return dictionary;
    }
    }
    return nullptr;
}

// libplist writes a carriage return raw, and XML readers turn a raw one into a newline.
std::string escapeCarriageReturns(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
        escaped += c == '\r' ? std::string_view("&#13;") : std::string_view(&c, 1);
    return escaped;
}

// The value in one of libplist's encodings, or nothing for a value no property list can carry.
template <typename Write, typename Release>
std::optional<std::string> encoded(const PlistValue& value, Write write, Release release) {
    std::size_t nodes = 0;
    if (!isWritable(value, 1, nodes))
        return std::nullopt;
    PlistHandle root(toNode(value));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    write(root.get(), &bytes, &length);
    if (!bytes)
        return std::nullopt;
    std::string result(bytes, length);
    release(bytes);
    return result;
}

std::optional<std::string> withinCap(std::optional<std::string> bytes) {
    if (bytes && bytes->size() > plistGuard::maxBytes)
        return std::nullopt;
    return bytes;
}

// Binary keeps what XML cannot fit under the cap (a 3 MB data value grows past 4 MB as base64), so that
// whatever was read can be written back.
std::optional<std::string> binary(const PlistValue& value) {
    return withinCap(encoded(value, plist_to_bin, plist_to_bin_free));
}

} // namespace

std::optional<PlistValue> read(std::string_view original) {
    std::optional<std::string> text = plistGuard::xmlAsUtf8(original);
    if (!text || !plistGuard::accepts(*text))
        return std::nullopt;
    std::string_view bytes = *text;
    // libplist 2.2.0 reports failure only by leaving the result NULL, and the XML reader frees or stops
    // on a result that is not NULL to begin with.
    plist_t root = nullptr;
    auto length = static_cast<std::uint32_t>(bytes.size());
    if (plistGuard::isBinary(bytes))
        plist_from_bin(bytes.data(), length, &root);
    else
        plist_from_xml(bytes.data(), length, &root);
    PlistHandle owner(root);
    return root ? fromNode(root) : std::nullopt;
}

std::optional<PlistValue> readFile(const std::filesystem::path& path) {
    ErrorOr<std::string> bytes = readRegularFile(path, plistGuard::maxBytes);
    return bytes ? read(*bytes) : std::nullopt;
}

std::optional<std::string> xml(const PlistValue& value) {
    std::optional<std::string> text = encoded(value, plist_to_xml, plist_to_xml_free);
    return text ? withinCap(escapeCarriageReturns(*text)) : std::nullopt;
}

ErrorOr<void> writeFile(const std::filesystem::path& path, const PlistValue& value) {
    std::optional<std::string> bytes = xml(value);
    if (!bytes)
        bytes = binary(value);
    if (!bytes)
        return Error{"it would hold a value no property list can carry, or more than 4 MB"};
    return replaceFile::withBytes(path, *bytes);
}

} // namespace propertyList
