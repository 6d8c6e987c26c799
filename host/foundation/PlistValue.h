#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class PlistValue;

// A point in time as property lists store it: seconds since 2001-01-01 00:00:00 UTC.
struct PlistDate {
    double secondsSince2001 = 0;
    bool operator==(const PlistDate&) const = default;
};

using PlistData = std::vector<std::uint8_t>;
using PlistArray = std::vector<PlistValue>;

// A dictionary that keeps its entries in order: file order when read, insertion order when built.
// Setting an existing key replaces its value in place; erasing keeps the order of the others. Keys are
// indexed, so that building a dictionary of n keys takes time linear in n.
class PlistDictionary {
public:
    using Entry = std::pair<std::string, PlistValue>;

    const PlistValue* find(std::string_view key) const;
    PlistValue* find(std::string_view key);
    void set(std::string key, PlistValue value);
    bool erase(std::string_view key);

    std::size_t size() const;
    bool empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    // Equal when the same keys hold equal values in the same order.
    bool operator==(const PlistDictionary& other) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    std::vector<Entry> m_entries;
    // Each key's place in m_entries.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_places;
};

// One property-list value: boolean, integer, real, string (UTF-8), data, date, array or dictionary. An
// integer above int64's range (2^64-1, as unsigned writers store it) is an unsigned integer of its own.
class PlistValue {
public:
    enum class Type { Boolean, Integer, UnsignedInteger, Real, String, Data, Date, Array, Dictionary };

    static PlistValue boolean(bool value) { return PlistValue(value); }
    static PlistValue integer(std::int64_t value) { return PlistValue(value); }
    // An integer when the value fits one, so that every number has one form.
    static PlistValue unsignedInteger(std::uint64_t value);
    static PlistValue real(double value) { return PlistValue(value); }
    static PlistValue string(std::string value) { return PlistValue(std::move(value)); }
    static PlistValue data(PlistData value) { return PlistValue(std::move(value)); }
    static PlistValue date(double secondsSince2001) { return PlistValue(PlistDate{secondsSince2001}); }
    static PlistValue array(PlistArray value = {}) { return PlistValue(std::move(value)); }
    static PlistValue dictionary(PlistDictionary value = {}) { return PlistValue(std::move(value)); }

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isUnsignedInteger() const { return type() == Type::UnsignedInteger; }
    bool isReal() const { return type() == Type::Real; }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // The value as the given type, or nullptr when it holds another.
    const bool* asBoolean() const { return std::get_if<bool>(&m_value); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&m_value); }
    const std::uint64_t* asUnsignedInteger() const { return std::get_if<std::uint64_t>(&m_value); }
    const double* asReal() const { return std::get_if<double>(&m_value); }
    const std::string* asString() const { return std::get_if<std::string>(&m_value); }
    const PlistData* asData() const { return std::get_if<PlistData>(&m_value); }
    const PlistDate* asDate() const { return std::get_if<PlistDate>(&m_value); }
    const PlistArray* asArray() const { return std::get_if<PlistArray>(&m_value); }
    PlistArray* asArray() { return std::get_if<PlistArray>(&m_value); }
    const PlistDictionary* asDictionary() const { return std::get_if<PlistDictionary>(&m_value); }
    PlistDictionary* asDictionary() { return std::get_if<PlistDictionary>(&m_value); }

    // Dictionary access; a value that is not a dictionary has no keys and ignores set and erase.
    const PlistValue* find(std::string_view key) const;
    void set(std::string key, PlistValue value);
    bool erase(std::string_view key);

    bool operator==(const PlistValue&) const = default;

private:
    using Storage = std::variant<bool, std::int64_t, std::uint64_t, double, std::string, PlistData, PlistDate,
                                 PlistArray, PlistDictionary>;

    template <typename T> explicit PlistValue(T value) : m_value(std::move(value)) {}

    Storage m_value;
};

// Entries hold PlistValue, which is complete only from here on.
inline std::size_t PlistDictionary::size() const {
    return m_entries.size();
}
inline bool PlistDictionary::empty() const {
    return m_entries.empty();
}
inline std::vector<PlistDictionary::Entry>::const_iterator PlistDictionary::begin() const {
    return m_entries.begin();
}
inline std::vector<PlistDictionary::Entry>::const_iterator PlistDictionary::end() const {
    return m_entries.end();
}

// Foundation's boolValue: empty when the value (or its absence) has no such conversion.
std::optional<bool> boolValue(const PlistValue* value);
// Foundation's intValue: empty when the value (or its absence) has no such conversion.
std::optional<int> intValue(const PlistValue* value);
