#include "host/foundation/PlistStandIns.h"

#include "host/foundation/PlistDateText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// The first stand-in's seconds: 1969-04-24, far from the edges of libplist's range and unlikely for
// a date it might read on its own.
constexpr std::int32_t firstStandIn = -1'000'000'000;

constexpr std::string_view dateOpen = "<date>";
constexpr std::string_view dateClose = "</date>";
// Each marker is followed by an eight-byte double, so a date can become a real in place without
// moving any other object.
constexpr std::uint8_t binaryDate = 0x33;
constexpr std::uint8_t binaryReal = 0x23;

void putBigEndian(std::string& bytes, std::size_t at, double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<char>(bits >> (56 - 8 * i));
}

// The width may be at most 8; a wider number would lose its high bytes.
std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// An empty comment: libplist ends a run of text there and adds nothing to the text.
constexpr std::string_view emptyXmlComment = "<!---->";

// What goes in front of the key of an ordinal: its digits and a colon.
class PlistKeyMark {
public:
    // A 64-bit ordinal has at most 20 digits, so the digits and the colon fit the buffer, whose
    // last byte is held back for the colon.
    explicit PlistKeyMark(std::size_t ordinal) {
        char* end = std::to_chars(m_text, m_text + sizeof m_text - 1, ordinal).ptr;
        *end = ':';
        m_size = std::size_t(end + 1 - m_text);
    }
    // The view points into this object and must not outlive it.
    std::string_view text() const { return {m_text, m_size}; }

private:
    char m_text[24];
    std::size_t m_size = 0;
};

// -0.0 compares equal to 0, so only the sign bit tells the two apart.
bool isNegativeZero(const PlistValue& value) {
    const double* real = value.asReal();
    return real && *real == 0 && std::signbit(*real);
}

} // namespace

std::string PlistStandIns::standingIn(std::string_view bytes, const plistGuard::Accepted& changes,
                                      bool binary) {
    if (binary) {
        std::string result(bytes);
        // The place is that of the eight value bytes, not of the marker before them. The length
        // stays the same, so the file's offset table still holds.
        for (const plistGuard::DateInFile& date : changes.dates)
            putBigEndian(result, date.at, standIn(PlistValue::date(date.secondsSince2001)));
        return result;
    }
    m_changedXml = true;
    m_dictionaries = changes.dictionaries;
    std::string result;
    // Eight bytes cover the growth of an edit: one for a renamed tag, seven for an empty comment,
    // and seven for a key mark up to ordinal 999999.
    result.reserve(bytes.size() + 8 * changes.xmlEdits.size());
    std::size_t copied = 0;
    auto date = changes.dates.begin();
    auto edit = changes.xmlEdits.begin();
    // Two lists of places in the bytes, each in order, no place in both.
    while (date != changes.dates.end() || edit != changes.xmlEdits.end()) {
        // Merges the two lists by place; once one list is used up, the other supplies the rest.
        bool dateFirst =
            edit == changes.xmlEdits.end() || (date != changes.dates.end() && date->at < edit->at);
        std::size_t at = dateFirst ? date->at : edit->at;
        result.append(bytes.substr(copied, at - copied));
        copied = at;
        if (dateFirst) {
            result += *plistDateText::text(standIn(PlistValue::date(date->secondsSince2001)));
            copied += date->length;
            ++date;
            continue;
        }
        switch (edit->kind) {
        case plistGuard::XmlEdit::Kind::DictionaryName:
            result += "array";
            copied += std::string_view("dict").size();
            break;
        case plistGuard::XmlEdit::Kind::KeyMark:
            // The mark is inserted and nothing is skipped. The count it advances is the number of
            // keys that originalKey must later hand back.
            result += PlistKeyMark(m_keyCount++).text();
            break;
        case plistGuard::XmlEdit::Kind::TextCut:
            result += emptyXmlComment;
            break;
        }
        ++edit;
    }
    result.append(bytes.substr(copied));
    return result;
}

std::optional<PlistValue> PlistStandIns::original(std::int32_t seconds, std::int32_t microseconds) const {
    const PlistValue* value = microseconds == 0 ? standingFor(seconds) : nullptr;
    return value ? std::optional<PlistValue>(*value) : std::nullopt;
}

std::optional<bool> PlistStandIns::nextArrayIsDictionary() {
    // Binary dictionaries are not turned into arrays, so an array there is just an array and the
    // counts stay at zero.
    if (!m_changedXml)
        return false;
    if (m_nextArray == m_dictionaries.size())
        return std::nullopt;
    return m_dictionaries[m_nextArray++];
}

std::optional<std::string_view> PlistStandIns::originalKey(std::string_view key) {
    if (!m_changedXml)
        return key;
    if (m_nextKey == m_keyCount)
        return std::nullopt;
    PlistKeyMark mark(m_nextKey);
    // With 7 as the next ordinal, "7:enable" gives "enable", while "8:enable" is refused. Only the
    // mark is cut, so a key that itself begins with digits and a colon keeps them. The result is a
    // view into the caller's key.
    if (!key.starts_with(mark.text()))
        return std::nullopt;
    ++m_nextKey;
    return key.substr(mark.text().size());
}

bool PlistStandIns::needsStandIn(const PlistValue& value) {
    return value.isDate() || isNegativeZero(value);
}

std::int32_t PlistStandIns::standIn(PlistValue value) {
    // Equal values are not merged; each gets an index of its own. Growing the list may move its
    // values, so a pointer from standingFor does not survive this call.
    m_values.push_back(std::move(value));
    // The guard's node limit keeps the count far below what the range holds.
    return firstStandIn + static_cast<std::int32_t>(m_values.size() - 1);
}

const PlistValue* PlistStandIns::standingFor(double seconds) const {
    double index = seconds - firstStandIn;
    // Written as a negation so that NaN is refused too. The range is checked before the index is
    // used as a size.
    if (!(index >= 0 && index < double(m_values.size())) || index != std::floor(index))
        return nullptr;
    return &m_values[static_cast<std::size_t>(index)];
}

std::optional<std::string> PlistStandIns::restoredXml(std::string_view xml) const {
    std::string result;
    result.reserve(xml.size());
    std::size_t copied = 0;
    // libplist escapes '<' in text, so every "<date>" is an element, and each is a stand-in.
    for (std::size_t open; (open = xml.find(dateOpen, copied)) != std::string_view::npos;) {
        std::size_t textAt = open + dateOpen.size();
        std::size_t close = xml.find(dateClose, textAt);
        if (close == std::string_view::npos)
            return std::nullopt;
        std::optional<double> seconds = plistDateText::secondsSince2001(xml.substr(textAt, close - textAt));
        const PlistValue* value = seconds ? standingFor(*seconds) : nullptr;
        if (!value)
            return std::nullopt;
        result.append(xml.substr(copied, open - copied));
        if (const PlistDate* date = value->asDate()) {
            // A date with a fraction of a second has no text and ends the XML attempt here;
            // propertyList::bytes then turns to binary.
            std::optional<std::string> text = plistDateText::text(date->secondsSince2001);
            if (!text)
                return std::nullopt;
            result.append(dateOpen).append(*text).append(dateClose);
        } else {
            // The real went out as a date node, so the whole element is replaced, tags included.
            result += "<real>-0.0</real>";
        }
        copied = close + dateClose.size();
    }
    result.append(xml.substr(copied));
    return result;
}

std::optional<std::string> PlistStandIns::restoredBinary(std::string binary) const {
    // The trailer names the offset table: each entry's width, the number of objects, where it starts.
    constexpr std::size_t trailerSize = 32;
    if (binary.size() < 8 + trailerSize)
        return std::nullopt;
    std::size_t trailer = binary.size() - trailerSize;
    std::size_t offsetSize = static_cast<std::uint8_t>(binary[trailer + 6]);
    std::uint64_t count = bigEndian(binary, trailer + 8, 8);
    std::uint64_t table = bigEndian(binary, trailer + 24, 8);
    // The order matters: the width is known to be nonzero before the division, and the table to
    // lie before the trailer before the subtraction. Dividing the room, rather than multiplying
    // the count, avoids overflow.
    if (offsetSize < 1 || offsetSize > 8 || table > trailer || count > (trailer - table) / offsetSize)
        return std::nullopt;
    // Goes by the offset table instead of searching for the marker byte, which may also occur
    // inside strings and data.
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t at = bigEndian(binary, table + i * offsetSize, offsetSize);
        if (at + 9 > table || static_cast<std::uint8_t>(binary[at]) != binaryDate)
            continue;
        const PlistValue* value = standingFor(std::bit_cast<double>(bigEndian(binary, at + 1, 8)));
        if (!value)
            return std::nullopt;
        const PlistDate* date = value->asDate();
        binary[at] = static_cast<char>(date ? binaryDate : binaryReal);
        putBigEndian(binary, at + 1, date ? date->secondsSince2001 : -0.0);
    }
    return binary;
}
