#include "host/foundation/PropertyList.h"

#include "host/foundation/PlistDateText.h"
#include "host/foundation/PlistGuard.h"
#include "host/foundation/PlistStandIns.h"
#include "host/foundation/RegularFile.h"
#include "host/foundation/ReplaceFile.h"
#include "host/foundation/ValidText.h"

#include <algorithm>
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

std::optional<PlistValue> fromNode(plist_t node, PlistStandIns& standIns);

// Calls visit with each element in turn while it answers true; answers whether every call did.
template <typename Visit> bool eachPlistArrayElement(plist_t node, Visit visit) {
    // An iterator, as plist_array_get_item walks from the first element at every call.
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(node, &iterator);
    std::unique_ptr<void, decltype(&std::free)> iteratorOwner(iterator, &std::free);
    for (;;) {
        plist_t element = nullptr;
        plist_array_next_item(node, iterator, &element);
        if (!element)
            return true;
        if (!visit(element))
            return false;
    }
}

// A dictionary as it is read, entry by entry in file order. A repeated key keeps its first place and its
// last value, but two keys that differ only in bytes that are not text would merge into one: such a file
// cannot be read faithfully.
class PlistDictionaryReading {
public:
    bool add(std::string_view key, PlistValue value) {
        std::string text = validText(key);
        bool changed = text != key;
        if ((changed || m_replaced.contains(text)) && m_dictionary.find(text))
            return false;
        if (changed)
            m_replaced.insert(text);
        m_dictionary.set(std::move(text), std::move(value));
        return true;
    }
    PlistValue finished() { return PlistValue::dictionary(std::move(m_dictionary)); }

private:
    PlistDictionary m_dictionary;
    std::unordered_set<std::string> m_replaced; // keys that validText changed
};

std::optional<PlistValue> fromElements(plist_t node, PlistStandIns& standIns) {
    PlistArray array;
    array.reserve(plist_array_get_size(node));
    bool read = eachPlistArrayElement(node, [&](plist_t element) {
        std::optional<PlistValue> item = fromNode(element, standIns);
        if (item)
            array.push_back(std::move(*item));
        return item.has_value();
    });
    return read ? std::optional<PlistValue>(PlistValue::array(std::move(array))) : std::nullopt;
}

// A dictionary of XML that crossed libplist as an array: keys and values in turn, the last key perhaps
// without a value, which libplist's own dictionary drops. Keys come back in file order only when each is
// taken before the keys its value holds.
std::optional<PlistValue> fromKeysAndValues(plist_t node, PlistStandIns& standIns) {
    PlistDictionaryReading dictionary;
    std::optional<std::string_view> key;
    bool read = eachPlistArrayElement(node, [&](plist_t element) {
        if (!key) {
            std::uint64_t length = 0;
            const char* text = plist_get_node_type(element) == PLIST_STRING
                                   ? plist_get_string_ptr(element, &length)
                                   : nullptr;
            key = text ? standIns.originalKey(std::string_view(text, length)) : std::nullopt;
            return key.has_value();
        }
        std::optional<PlistValue> value = fromNode(element, standIns);
        bool added = value && dictionary.add(*key, std::move(*value));
        key.reset();
        return added;
    });
    return read ? std::optional<PlistValue>(dictionary.finished()) : std::nullopt;
}

std::optional<PlistValue> fromArray(plist_t node, PlistStandIns& standIns) {
    std::optional<bool> isDictionary = standIns.nextArrayIsDictionary();
    if (!isDictionary)
        return std::nullopt;
    return *isDictionary ? fromKeysAndValues(node, standIns) : fromElements(node, standIns);
}

// Binary dictionaries, whose keys libplist keeps as they come, repeated or not.
std::optional<PlistValue> fromDictionary(plist_t node, PlistStandIns& standIns) {
    PlistDictionaryReading dictionary;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    std::unique_ptr<void, decltype(&std::free)> iteratorOwner(iterator, &std::free);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        std::unique_ptr<char, decltype(&std::free)> keyOwner(key, &std::free);
        if (!item)
            return dictionary.finished();
        std::optional<std::string_view> original = key ? standIns.originalKey(key) : std::nullopt;
        std::optional<PlistValue> value = original ? fromNode(item, standIns) : std::nullopt;
        if (!value || !dictionary.add(*original, std::move(*value)))
            return std::nullopt;
    }
}

// libplist 2.2 tells an integer above int64 from the negative of the same bits only inside its node, and
// compares that too: a node made as signed shows which one this is.
bool holdsUnsigned(plist_t node, std::uint64_t value) {
    PlistHandle asSigned(plist_new_uint(value));
    return !plist_compare_node_value(node, asSigned.get());
}

std::optional<PlistValue> fromDate(plist_t node, const PlistStandIns& standIns) {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    return standIns.original(seconds, microseconds);
}

std::optional<PlistValue> fromNode(plist_t node, PlistStandIns& standIns) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistValue::boolean(value != 0);
    }
    case PLIST_UINT: {
        // libplist keeps signed integers as their two's complement and marks an unsigned one above int64
        // inside its node; the guard refused anything wider than 64 bits.
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        if (value > std::uint64_t(std::numeric_limits<std::int64_t>::max()) && holdsUnsigned(node, value))
            return PlistValue::unsignedInteger(value);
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
        return fromDate(node, standIns);
    case PLIST_ARRAY:
        return fromArray(node, standIns);
    case PLIST_DICT:
        return fromDictionary(node, standIns);
    default:
        return std::nullopt;
    }
}

// What a property list can carry, checked before libplist sees the value; the limits make sure it reads
// back.
bool isWritable(const PlistValue& value, std::size_t depth, std::size_t& nodes) {
    if (depth > plistGuard::maxDepth || ++nodes > plistGuard::maxNodes)
        return false;
    if (const std::string* text = value.asString())
        return isValidText(*text);
    if (const PlistDate* date = value.asDate())
        return plistDateText::isInRange(date->secondsSince2001);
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

// libplist 2.2 makes a node of an integer above int64 only by reading one.
plist_t unsignedNode(std::uint64_t value) {
    std::string xml = "<plist><integer>" + std::to_string(value) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &node);
    return node;
}

plist_t toNode(const PlistValue& value, PlistStandIns& standIns) {
    if (PlistStandIns::needsStandIn(value))
        return plist_new_date(standIns.standIn(value), 0);
    switch (value.type()) {
    case PlistValue::Type::Boolean:
        return plist_new_bool(*value.asBoolean());
    case PlistValue::Type::Integer:
        return plist_new_uint(static_cast<std::uint64_t>(*value.asInteger()));
    case PlistValue::Type::UnsignedInteger:
        return unsignedNode(*value.asUnsignedInteger());
    case PlistValue::Type::Real:
        return plist_new_real(*value.asReal());
    case PlistValue::Type::String:
        return plist_new_string(value.asString()->c_str());
    case PlistValue::Type::Data: {
        const PlistData& data = *value.asData();
        return plist_new_data(data.empty() ? "" : reinterpret_cast<const char*>(data.data()), data.size());
    }
    case PlistValue::Type::Date:
        return nullptr; // always a stand-in
    case PlistValue::Type::Array: {
        plist_t array = plist_new_array();
        for (const PlistValue& item : *value.asArray())
            plist_array_append_item(array, toNode(item, standIns));
        return array;
    }
    case PlistValue::Type::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, item] : *value.asDictionary())
            plist_dict_set_item(dictionary, key.c_str(), toNode(item, standIns));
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

// The value in one of libplist's encodings with every stand-in restored, or nothing for a value that
// encoding cannot carry.
template <typename Write, typename Release, typename Restore>
std::optional<std::string> encoded(const PlistValue& value, Write write, Release release, Restore restore) {
    std::size_t nodes = 0;
    if (!isWritable(value, 1, nodes))
        return std::nullopt;
    PlistStandIns standIns;
    PlistHandle root(toNode(value, standIns));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    write(root.get(), &bytes, &length);
    if (!bytes)
        return std::nullopt;
    std::string result(bytes, length);
    release(bytes);
    std::optional<std::string> restored = restore(standIns, std::move(result));
    if (restored && restored->size() > plistGuard::maxBytes)
        return std::nullopt;
    return restored;
}

// Binary keeps what XML cannot fit under the cap (a 3 MB data value grows past 4 MB as base64) or carry
// at all (a fraction of a second), so that whatever was read can be written back.
std::optional<std::string> binary(const PlistValue& value) {
    return encoded(value, plist_to_bin, plist_to_bin_free,
                   [](const PlistStandIns& standIns, std::string bytes) {
                       return standIns.restoredBinary(std::move(bytes));
                   });
}

} // namespace

std::optional<PlistValue> read(std::string_view original) {
    std::optional<std::string> text = plistGuard::xmlAsUtf8(original);
    std::optional<plistGuard::Accepted> changes = text ? plistGuard::accept(*text) : std::nullopt;
    if (!changes)
        return std::nullopt;
    PlistStandIns standIns;
    std::string bytes = standIns.standingIn(*text, *changes, plistGuard::isBinary(*text));
    // libplist 2.2.0 reports failure only by leaving the result NULL, and the XML reader frees or stops
    // on a result that is not NULL to begin with.
    plist_t root = nullptr;
    auto length = static_cast<std::uint32_t>(bytes.size());
    if (plistGuard::isBinary(bytes))
        plist_from_bin(bytes.data(), length, &root);
    else
        plist_from_xml(bytes.data(), length, &root);
    PlistHandle owner(root);
    std::optional<PlistValue> value = root ? fromNode(root, standIns) : std::nullopt;
    if (!standIns.sawEverything())
        return std::nullopt;
    return value;
}

std::optional<PlistValue> readFile(const std::filesystem::path& path) {
    ErrorOr<std::string> bytes = readRegularFile(path, plistGuard::maxBytes);
    return bytes ? read(*bytes) : std::nullopt;
}

std::optional<std::string> xml(const PlistValue& value) {
    return encoded(
        value, plist_to_xml, plist_to_xml_free, [](const PlistStandIns& standIns, std::string text) {
            std::optional<std::string> restored = standIns.restoredXml(text);
            return restored ? std::optional<std::string>(escapeCarriageReturns(*restored)) : std::nullopt;
        });
}

std::optional<std::string> bytes(const PlistValue& value) {
    std::optional<std::string> text = xml(value);
    return text ? text : binary(value);
}

ErrorOr<void> writeFile(const std::filesystem::path& path, const PlistValue& value) {
    std::optional<std::string> encoded = bytes(value);
    if (!encoded)
        return Error{"it would hold a value no property list can carry, or more than 4 MB"};
    return replaceFile::withBytes(path, *encoded);
}

} // namespace propertyList
