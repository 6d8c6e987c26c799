#include "host/foundation/WallClock.h"

#include "host/foundation/RunLoop.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

namespace {

constexpr const char* zoneInfoDirectory = "/usr/share/zoneinfo/";

constexpr std::array<const char*, 12> monthNames = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> weekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

// The name becomes a path under the tzdata folder, so only plain IANA names are let through.
bool isZoneName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '/')
        return false;
    for (char c : name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!plain && c != '/' && c != '_' && c != '-' && c != '+')
            return false;
    }
    return true;
}

bool isKnownZone(std::string_view name) {
    if (name == "UTC")
        return true;
    if (!isZoneName(name))
        return false;
    std::ifstream file(std::string(zoneInfoDirectory) + std::string(name), std::ios::binary);
    std::array<char, 4> magic{};
    return file.read(magic.data(), magic.size()) && std::string_view(magic.data(), magic.size()) == "TZif";
}

// The C library converts in the zone named by TZ; it is set for the call and restored, so that nothing
// else in the process sees the device's zone.
template <class Convert> auto inZone(const std::string& zone, Convert convert) {
    const char* previous = std::getenv("TZ");
    std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", (":" + zone).c_str(), 1);
    tzset();
    auto result = convert();
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    return result;
}

std::optional<int> number(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size())
        return std::nullopt;
    int value = 0;
    for (char c : text.substr(at, digits)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The fields of "YYYY-MM-DDTHH:MM:SS", checked against the calendar; the rest of the text is not read.
std::optional<std::tm> parseDateTime(std::string_view text) {
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
    auto hour = number(text, 11, 2), minute = number(text, 14, 2), second = number(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                     std::chrono::day(*day)};
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = *year - 1900;
    fields.tm_mon = *month - 1;
    fields.tm_mday = *day;
    fields.tm_hour = *hour;
    fields.tm_min = *minute;
    fields.tm_sec = *second;
    fields.tm_isdst = -1;
    return fields;
}

// The offset in seconds east of UTC named by a suffix "Z", "+01:00" or "-0530".
std::optional<long> parseOffset(std::string_view suffix) {
    if (suffix == "Z")
        return 0;
    if (suffix.size() != 5 && !(suffix.size() == 6 && suffix[3] == ':'))
        return std::nullopt;
    if (suffix[0] != '+' && suffix[0] != '-')
        return std::nullopt;
    auto hours = number(suffix, 1, 2);
    auto minutes = number(suffix, suffix.size() - 2, 2);
    if (!hours || !minutes || *hours > 14 || *minutes > 59)
        return std::nullopt;
    long offset = *hours * 3600L + *minutes * 60L;
    return suffix[0] == '-' ? -offset : offset;
}

std::string padded(long value, size_t width) {
    auto text = std::to_string(value);
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

std::string field(char letter, size_t count, const WallClock::Components& c) {
    switch (letter) {
    case 'y':
        return count == 2 ? padded(c.year % 100, 2) : padded(c.year, count);
    case 'M':
        if (count >= 3)
            return std::string(monthNames[c.month - 1]).substr(0, count == 3 ? 3 : std::string::npos);
        return padded(c.month, count);
    case 'd':
        return padded(c.day, count);
    case 'E':
        return std::string(weekdayNames[c.weekday - 1]).substr(0, count >= 4 ? std::string::npos : 3);
    case 'a':
        return c.hour < 12 ? "AM" : "PM";
    case 'h':
        return padded(c.hour % 12 == 0 ? 12 : c.hour % 12, count);
    case 'H':
        return padded(c.hour, count);
    case 'm':
        return padded(c.minute, count);
    case 's':
        return padded(c.second, count);
    case 'z':
        return c.zoneAbbreviation;
    default:
        return std::string(count, letter);
    }
}

// From an opening quote: the text up to the closing quote, with '' standing for an apostrophe, inside
// quotes or out. Answers where the pattern goes on.
size_t appendQuoted(std::string_view pattern, size_t i, std::string& out) {
    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
        out += '\'';
        return i + 2;
    }
    for (++i; i < pattern.size(); ++i) {
        if (pattern[i] != '\'') {
            out += pattern[i];
            continue;
        }
        if (i + 1 >= pattern.size() || pattern[i + 1] != '\'')
            return i + 1;
        out += '\'';
        ++i;
    }
    return i;
}

bool isPatternLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

WallClock& WallClock::current() {
    static WallClock clock(RunLoop::main().clock());
    return clock;
}

WallClock::WallClock(const VirtualClock& clock) : m_clock(clock), m_anchor(clock.now()) {}

double WallClock::now() const {
    return m_dateAtAnchor + (m_clock.now() - m_anchor);
}

void WallClock::setDate(double date) {
    m_dateAtAnchor = date;
    m_anchor = m_clock.now();
}

bool WallClock::setTimeZone(std::string_view name) {
    if (!isKnownZone(name))
        return false;
    m_timeZone = name;
    return true;
}

bool WallClock::setDateTime(std::string_view text) {
    auto fields = parseDateTime(text);
    if (!fields)
        return false;
    auto suffix = text.substr(19);
    if (suffix.empty()) {
        auto unix = inZone(m_timeZone, [&] { return std::mktime(&*fields); });
        setDate(static_cast<double>(unix) - referenceDateUnixTime);
        return true;
    }
    auto offset = parseOffset(suffix);
    if (!offset)
        return false;
    setDate(static_cast<double>(timegm(&*fields) - *offset) - referenceDateUnixTime);
    return true;
}

WallClock::Components WallClock::components(double date) const {
    // Kept within years the C library can represent (about 1200 to 5100), so every field is a real date.
    auto clamped = std::isnan(date) ? 0 : std::clamp(date, -1e11, 1e11);
    auto unix = static_cast<std::time_t>(std::floor(clamped + referenceDateUnixTime));
    return inZone(m_timeZone, [unix] {
        std::tm local{};
        localtime_r(&unix, &local);
        Components c;
        c.year = local.tm_year + 1900;
        c.month = local.tm_mon + 1;
        c.day = local.tm_mday;
        c.hour = local.tm_hour;
        c.minute = local.tm_min;
        c.second = local.tm_sec;
        c.weekday = local.tm_wday + 1;
        c.utcOffset = local.tm_gmtoff;
        c.daylightSaving = local.tm_isdst > 0;
        c.zoneAbbreviation = local.tm_zone ? local.tm_zone : "";
        return c;
    });
}

std::string WallClock::format(std::string_view pattern, double date) const {
    auto c = components(date);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char letter = pattern[i];
        if (letter == '\'') {
            i = appendQuoted(pattern, i, out);
            continue;
        }
        if (!isPatternLetter(letter)) {
            out += letter;
            ++i;
            continue;
        }
        auto end = pattern.find_first_not_of(letter, i);
        end = end == std::string_view::npos ? pattern.size() : end;
        out += field(letter, end - i, c);
        i = end;
    }
    return out;
}
