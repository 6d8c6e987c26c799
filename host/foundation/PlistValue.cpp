/*
 * Implements an ordered dictionary and the lenient conversions of a value to bool and int. The
 * dictionary keeps its entries in a vector for order and an index from key to position for lookup;
 * set and erase must change both together. The conversions try each held type in turn, and keep
 * "no such conversion" apart from false and 0.
 */
#include "host/foundation/PlistValue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

// NSString boolValue: YES for a leading Y, y, T or t, or a number whose first significant digit is 1-9.
bool stringBoolValue(std::string_view text) {
    std::size_t i = skipSpace(text);
    if (i == text.size())
        return false;
    if (std::string_view("YyTt").find(text[i]) != std::string_view::npos)
        return true;
    // Signs and leading zeros are passed over: "-007" reaches the 7 and is true, while "0.5" stops
    // at the point and is false.
    if (text[i] == '+' || text[i] == '-')
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    return i < text.size() && text[i] >= '1' && text[i] <= '9';
}

// NSString intValue: leading decimal digits after an optional sign, clamped to int's range.
int stringIntValue(std::string_view text) {
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // One more than INT_MAX, so that the magnitude of INT_MIN still fits; a positive number that
    // reaches it is clamped to INT_MAX at the end.
    constexpr std::int64_t limit = std::int64_t(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    // Capping after each digit keeps the product far inside 64 bits, however long the run of
    // digits is.
    for (; i < text.size() && isDigit(text[i]); ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), limit);
    return static_cast<int>(std::clamp<std::int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

int clampedInt(double value) {
    // NaN passes through clamp unchanged, and converting it to int is undefined.
    if (std::isnan(value))
        return 0;
    // The clamp comes before the cast, as casting a double outside int's range is undefined. The
    // fraction is dropped toward zero: -1.9 gives -1.
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

} // namespace

// The pointer holds until an entry is added or erased, as either may move the entries.
const PlistValue* PlistDictionary::find(std::string_view key) const {
    auto place = m_places.find(key);
    return place == m_places.end() ? nullptr : &m_entries[place->second].second;
}

PlistValue* PlistDictionary::find(std::string_view key) {
    return const_cast<PlistValue*>(std::as_const(*this).find(key));
}

void PlistDictionary::set(std::string key, PlistValue value) {
    // The key is copied into the index here because the entry below still needs it. The size
    // before the append is the position the new entry will take.
    auto [place, added] = m_places.try_emplace(key, m_entries.size());
    if (!added) {
        m_entries[place->second].second = std::move(value);
        return;
    }
    m_entries.emplace_back(std::move(key), std::move(value));
}

bool PlistDictionary::erase(std::string_view key) {
    auto place = m_places.find(key);
    if (place == m_places.end())
        return false;
    // The position is saved first, as erasing from the index invalidates the iterator.
    std::size_t erased = place->second;
    m_places.erase(place);
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(erased));
    // Positions after the gap move down by one: with a, b and c, erasing b takes c from 2 to 1.
    // This makes erasing linear in the number of keys.
    for (auto& [entryKey, index] : m_places) {
        if (index > erased)
            --index;
    }
    return true;
}

bool PlistDictionary::operator==(const PlistDictionary& other) const {
    // The index follows from the entries, so comparing them is enough.
    return m_entries == other.m_entries;
}

PlistValue PlistValue::unsignedInteger(std::uint64_t value) {
    // Equality compares the held type as well, so 5 must be stored the same way whether it came in
    // signed or unsigned. Only values from 2^63 up stay unsigned.
    if (value <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return integer(static_cast<std::int64_t>(value));
    return PlistValue(value);
}

const PlistValue* PlistValue::find(std::string_view key) const {
    const PlistDictionary* dictionary = asDictionary();
    return dictionary ? dictionary->find(key) : nullptr;
}

void PlistValue::set(std::string key, PlistValue value) {
    if (PlistDictionary* dictionary = asDictionary())
        dictionary->set(std::move(key), std::move(value));
}

bool PlistValue::erase(std::string_view key) {
    PlistDictionary* dictionary = asDictionary();
    return dictionary && dictionary->erase(key);
}

std::optional<bool> boolValue(const PlistValue* value) {
    if (!value)
        return std::nullopt;
    if (const bool* b = value->asBoolean())
        return *b;
    if (const std::int64_t* i = value->asInteger())
        return *i != 0;
    // Cannot be zero, as unsignedInteger stores smaller values as plain integers.
    if (value->isUnsignedInteger())
        return true;
    if (const double* r = value->asReal())
        return *r != 0;
    if (const std::string* s = value->asString())
        return stringBoolValue(*s);
    return std::nullopt;
}

std::optional<int> intValue(const PlistValue* value) {
    if (!value)
        return std::nullopt;
    if (const bool* b = value->asBoolean())
        return *b ? 1 : 0;
    // Clamps instead of cutting off high bits: 4294967296 gives INT_MAX, not 0.
    if (const std::int64_t* i = value->asInteger())
        return static_cast<int>(std::clamp<std::int64_t>(*i, INT_MIN, INT_MAX));
    if (value->isUnsignedInteger())
        return INT_MAX;
    if (const double* r = value->asReal())
        return clampedInt(*r);
    if (const std::string* s = value->asString())
        return stringIntValue(*s);
    // Data, dates, arrays and dictionaries end up here.
    return std::nullopt;
}
