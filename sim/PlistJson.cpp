/*
 * Converts between JSON and property-list values in both directions. Text goes through parse,
 * where a SAX builder makes an ordered JSON tree, and then through toPlist, whose convert
 * functions call each other down the tree and stop at the first value they must refuse. The path
 * grows with each step down, so that an error can name its place. toJson goes the other way and
 * reports no errors: what JSON cannot hold becomes null or repaired text.
 */
#include "sim/PlistJson.h"

#include "host/foundation/PlistDateText.h"
#include "host/foundation/PlistGuard.h"
#include "host/foundation/ValidText.h"

#include <cmath>
#include <cstdint>
#include <glib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <unordered_map>
#include <vector>

namespace plistJson {
namespace {

using Json = nlohmann::ordered_json;

Error refuse(const std::string& path, std::string_view problem) {
    return Error{"JSON value at " + (path.empty() ? std::string("the top") : path) + " " +
                 std::string(problem)};
}

// A JSON pointer step: '~' and '/' are escaped as RFC 6901 says.
std::string pathStep(const std::string& path, std::string_view key) {
    std::string step = path + '/';
    // Each character is escaped once, so the ~ of a written ~1 is not escaped again: the key "a/b"
    // at the top gives "/a~1b".
    for (char c : key)
        step += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return step;
}

ErrorOr<PlistValue> convert(const Json& json, const std::string& path, std::size_t depth);

ErrorOr<PlistValue> convertArray(const Json& json, const std::string& path, std::size_t depth) {
    PlistArray array;
    array.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        ErrorOr<PlistValue> item = convert(json[i], path + '/' + std::to_string(i), depth + 1);
        // The first bad item ends the conversion, and its error, which already holds the full
        // path, is passed up unchanged.
        if (!item)
            return item;
        array.push_back(std::move(*item));
    }
    return PlistValue::array(std::move(array));
}

ErrorOr<PlistValue> convertObject(const Json& json, const std::string& path, std::size_t depth) {
    PlistDictionary dictionary;
    for (const auto& [key, item] : json.items()) {
        // The path shows the key as the JSON has it, while the dictionary stores it as validText
        // returns it.
        ErrorOr<PlistValue> value = convert(item, pathStep(path, key), depth + 1);
        if (!value)
            return value;
        dictionary.set(validText(key), std::move(*value));
    }
    return PlistValue::dictionary(std::move(dictionary));
}

ErrorOr<PlistValue> convert(const Json& json, const std::string& path, std::size_t depth) {
    // Checked before going down a level, so that deep input ends in an error and cannot exhaust
    // the stack.
    if (depth > plistGuard::maxDepth)
        return refuse(path, "is nested too deeply for a property list");
    switch (json.type()) {
    case Json::value_t::boolean:
        return PlistValue::boolean(json.get<bool>());
    case Json::value_t::number_integer:
        return PlistValue::integer(json.get<std::int64_t>());
    // The parser delivers integers without a minus sign as unsigned: 5 comes here, -5 to the case
    // above.
    case Json::value_t::number_unsigned:
        return PlistValue::unsignedInteger(json.get<std::uint64_t>());
    case Json::value_t::number_float:
        return PlistValue::real(json.get<double>());
    case Json::value_t::string:
        // Text enters by the one rule: a NUL escaped as \u0000, like any control character, is replaced.
        return PlistValue::string(validText(json.get<std::string>()));
    case Json::value_t::array:
        return convertArray(json, path, depth);
    case Json::value_t::object:
        return convertObject(json, path, depth);
    default:
        return refuse(path, "is null, which a property list cannot hold");
    }
}

std::string validUtf8(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return text;
    // GLib allocates the repaired copy, so it must be released with g_free; that happens after the
    // return value has been made from it.
    std::unique_ptr<gchar, decltype(&g_free)> valid(g_utf8_make_valid(text.data(), gssize(text.size())),
                                                    &g_free);
    return valid.get();
}

std::string base64(const PlistData& data) {
    // Base64 writes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a NUL, hence
    // the + 1. For 5 bytes that is 4 * 2 + 1 = 9.
    std::string encoded(4 * ((data.size() + 2) / 3) + 1, '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), data.data(), int(data.size()));
    // The returned length leaves out the NUL, so this cuts it off: 9 becomes 8, and empty data
    // gives an empty string.
    encoded.resize(std::size_t(length));
    return encoded;
}

// Whole seconds, as a property list writes the date.
Json isoDate(double secondsSince2001) {
    // floor goes to the earlier second before 2001 too: -0.5 becomes -1, where a cast would give
    // 0.
    std::optional<std::string> text = plistDateText::text(std::floor(secondsSince2001));
    return text ? Json(*text) : Json(nullptr);
}

// Builds ordered_json as its own parser does, but finds a repeated key through an index: ordered_json's
// lookup is linear, so a `settings` line of 50,000 keys once took seconds. A repeated key keeps its first
// place and its last value, as before.
class LinearJsonBuilder : public nlohmann::json_sax<Json> {
public:
    Json& root() { return m_root; }
    const std::string& error() const { return m_error; }

    bool null() override { return place(nullptr); }
    bool boolean(bool value) override { return place(value); }
    bool number_integer(number_integer_t value) override { return place(value); }
    bool number_unsigned(number_unsigned_t value) override { return place(value); }
    bool number_float(number_float_t value, const string_t&) override { return place(value); }
    bool string(string_t& value) override { return place(std::move(value)); }
    bool binary(binary_t& value) override { return place(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    // The key arrives before its value and waits in the open object until put uses it.
    bool key(string_t& key) override {
        m_open.back().key = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    // Returning false stops the parser and makes sax_parse return false, after which parse reads
    // the saved message.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& problem) override {
        m_error = problem.what();
        return false;
    }

private:
    // An array or object whose end has not been read yet. The value pointer leads into the tree
    // under m_root; places gives each key's index among the object's entries and stays unused for
    // arrays.
    struct Container {
        Json* value;
        std::unordered_map<std::string, std::size_t> places;
        std::string key;
    };

    // A container stays where it is while it is open: its parent grows only after it closes.
    Json* put(Json value) {
        // With nothing open, the value is the document itself.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Container& container = m_open.back();
        if (container.value->is_array()) {
            container.value->push_back(std::move(value));
            return &container.value->back();
        }
        auto& entries = container.value->get_ref<Json::object_t&>();
        // entries.size() is the index a new entry is about to get. For {"a":1,"b":2,"a":3}, a gets
        // 0 and b gets 1; the second a finds 0, so its 3 replaces the 1 there.
        auto [place, added] = container.places.try_emplace(container.key, entries.size());
        if (!added)
            return &(entries.begin()[std::ptrdiff_t(place->second)].second = std::move(value));
        // The base vector's emplace_back is named outright because ordered_map's own emplace
        // searches all the keys first.
        entries.Json::object_t::Container::emplace_back(container.key, std::move(value));
        return &entries.back().second;
    }
    bool place(Json value) {
        put(std::move(value));
        return true;
    }
    bool open(Json value) {
        // put must run before the push, since it adds the new container to the one that is
        // innermost until then.
        m_open.push_back({put(std::move(value)), {}, {}});
        return true;
    }
    bool close() {
        // Only the bookkeeping goes; the finished value stays in the tree.
        m_open.pop_back();
        return true;
    }

    Json m_root;
    std::vector<Container> m_open;
    std::string m_error;
};

} // namespace

ErrorOr<PlistValue> toPlist(const nlohmann::ordered_json& json) {
    // The top value counts as level 1, so a plain number has depth 1.
    return convert(json, "", 1);
}

ErrorOr<PlistValue> parse(std::string_view text) {
    LinearJsonBuilder builder;
    // A failed parse returns here, so a half-built tree is not converted.
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        return Error{builder.error()};
    return toPlist(builder.root());
}

nlohmann::ordered_json toJson(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::Boolean:
        return *value.asBoolean();
    case PlistValue::Type::Integer:
        return *value.asInteger();
    case PlistValue::Type::UnsignedInteger:
        return *value.asUnsignedInteger();
    case PlistValue::Type::Real:
        // JSON has no way to write NaN or infinity.
        return std::isfinite(*value.asReal()) ? Json(*value.asReal()) : Json(nullptr);
    case PlistValue::Type::String:
        return validUtf8(*value.asString());
    case PlistValue::Type::Data:
        return base64(*value.asData());
    case PlistValue::Type::Date:
        return isoDate(value.asDate()->secondsSince2001);
    case PlistValue::Type::Array: {
        Json array = Json::array();
        for (const PlistValue& item : *value.asArray())
            array.push_back(toJson(item));
        return array;
    }
    case PlistValue::Type::Dictionary: {
        // The dictionary's keys are distinct, so they are appended without ordered_json's lookup, which is
        // linear (100,000 keys once took 20 seconds). Only a key that validUtf8 changed may meet another.
        Json object = Json::object();
        auto& entries = object.get_ref<Json::object_t&>();
        bool anyChanged = false;
        for (const auto& [key, item] : *value.asDictionary()) {
            std::string shown = validUtf8(key);
            // The flag stays set: once a key has changed, each later key may equal it, so all of
            // them go through operator[], where a repeated key overwrites the earlier value.
            anyChanged = anyChanged || shown != key;
            if (anyChanged)
                object[shown] = toJson(item);
            else
                entries.Json::object_t::Container::emplace_back(std::move(shown), toJson(item));
        }
        return object;
    }
    }
    return nullptr;
}

} // namespace plistJson
