/*
 * Derives calendar time from a virtual clock: a date is stored together with the virtual time at
 * which it was set, and now() adds what has elapsed since. Date text is checked field by field,
 * then turned into an instant by an ICU calendar; components and format go the other way, from an
 * instant to local fields or text. Both directions use cached ICU objects that are changed by each
 * use and have no lock, so calls must not overlap.
 */
#include "host/foundation/WallClock.h"

#include "host/foundation/RunLoop.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace {

const icu::Locale& formatLocale() {
    static const icu::Locale locale("en_US_POSIX");
    return locale;
}

std::unique_ptr<icu::TimeZone> zoneNamed(std::string_view name) {
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), name.size()))));
}

// ICU answers its unknown zone for a name it does not know, and reads custom "GMT+05:00" forms too.
bool isKnownZone(std::string_view name) {
    if (name.empty() || name.size() > 128)
        return false;
    // Equality compares the zone's ID as well as its rules, so "UTC" passes although the unknown
    // zone also has an offset of zero.
    return *zoneNamed(name) != icu::TimeZone::getUnknown();
}

std::unique_ptr<icu::Calendar> makeCalendar(const std::string& zone) {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the zone, hence the release().
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(zoneNamed(zone).release(), formatLocale(), status);
    // ICU would otherwise take the later of two repeated times. In New York, 01:30 on the night
    // the clocks go back is read as daylight time, and 02:30 on the night they go forward becomes
    // 03:30.
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    return calendar;
}

// Making an ICU calendar or formatter costs several times more than using one, so the few zones and
// patterns in use are kept (never destroyed, like the process's other lasting objects), up to a bound.
template <typename T> T* kept(const std::string& key, const std::function<std::unique_ptr<T>()>& make) {
    // Each T has its own map, so adding a formatter cannot evict a calendar that a caller is still
    // using.
    static NeverDestroyed<std::map<std::string, std::unique_ptr<T>>> cacheStorage;
    std::map<std::string, std::unique_ptr<T>>& cache = cacheStorage;
    if (auto found = cache.find(key); found != cache.end())
        return found->second.get();
    // Clearing destroys every object of this type, so a pointer from an earlier call may dangle
    // after the next one. Use it at once and do not store it.
    if (cache.size() >= 64)
        cache.clear();
    std::unique_ptr<T> made = make();
    // A failed make is not remembered, so a refused pattern is tried again on each call.
    return made ? cache.emplace(key, std::move(made)).first->second.get() : nullptr;
}

icu::Calendar& calendarIn(const std::string& zone) {
    return *kept<icu::Calendar>(zone, [&] { return makeCalendar(zone); });
}

// Null for a pattern ICU refuses.
icu::SimpleDateFormat* formatterFor(std::string_view pattern, const std::string& zone) {
    // The newline keeps the end of the zone name apart from the start of the pattern.
    return kept<icu::SimpleDateFormat>(zone + '\n' + std::string(pattern), [&] {
        UErrorCode status = U_ZERO_ERROR;
        auto formatter = std::make_unique<icu::SimpleDateFormat>(
            icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), pattern.size())), formatLocale(),
            status);
        if (U_FAILURE(status))
            return std::unique_ptr<icu::SimpleDateFormat>();
        // The formatter deletes the calendar it adopts, so it gets a new one and not the cached
        // one. Without this it would format in ICU's default zone.
        formatter->adoptCalendar(makeCalendar(zone).release());
        return formatter;
    });
}

// ICU counts milliseconds since 1970.
UDate icuDate(double date) {
    // Kept within years that ICU's calendar represents exactly, so every field is a real date.
    auto clamped = std::isnan(date) ? 0 : std::clamp(date, -1e11, 1e11);
    // Rounds down and not towards zero: -0.5 becomes -1, which is 23:59:59 on 2000-12-31 UTC. NaN
    // has already become 0, the reference date.
    return (std::floor(clamped) + WallClock::referenceDateUnixTime) * 1000.0;
}

std::optional<int> number(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size())
        return std::nullopt;
    int value = 0;
    // Digits only, so a sign or a space inside a field makes the whole text invalid.
    for (char c : text.substr(at, digits)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

struct DateTimeFields {
    int year, month, day, hour, minute, second;
};

// The fields of "YYYY-MM-DDTHH:MM:SS", checked against the calendar and the years the device shows; the
// rest of the text is not read.
std::optional<DateTimeFields> parseDateTime(std::string_view text) {
    // The length test comes first because the index checks after it rely on it.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
    auto hour = number(text, 11, 2), minute = number(text, 14, 2), second = number(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *year < WallClock::earliestYear ||
        *year > WallClock::latestYear)
        return std::nullopt;
    // ok() knows month lengths and leap years: 2023-02-29 is refused and 2024-02-29 accepted.
    // ICU's lenient calendar would roll such a day into the next month.
    std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                     std::chrono::day(*day)};
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return DateTimeFields{*year, *month, *day, *hour, *minute, *second};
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
    // Counted from the end, so the same line reads the minutes with or without a colon.
    auto minutes = number(suffix, suffix.size() - 2, 2);
    if (!hours || !minutes || *hours > 14 || *minutes > 59)
        return std::nullopt;
    // For "-0530" this is 5 * 3600 + 30 * 60 = 19800, returned as -19800.
    long offset = *hours * 3600L + *minutes * 60L;
    return suffix[0] == '-' ? -offset : offset;
}

// The instant of the fields as a wall time in the zone: "UTC" for an instant given with its offset.
double dateOf(const DateTimeFields& f, const std::string& zone) {
    icu::Calendar& calendar = calendarIn(zone);
    // The calendar is shared and still holds the fields of its last use; clearing also drops
    // leftover milliseconds, which set() does not touch.
    calendar.clear();
    // ICU counts months from 0.
    calendar.set(f.year, f.month - 1, f.day, f.hour, f.minute, f.second);
    UErrorCode status = U_ZERO_ERROR;
    UDate instant = calendar.getTime(status);
    // From milliseconds since 1970 to seconds since 2001: midnight UTC on 2001-01-01 is
    // 978307200000 / 1000 - 978307200 = 0.
    return instant / 1000.0 - WallClock::referenceDateUnixTime;
}

std::string formatted(std::string_view pattern, const std::string& zone, UDate instant) {
    icu::SimpleDateFormat* formatter = formatterFor(pattern, zone);
    if (!formatter)
        return "";
    icu::UnicodeString text;
    formatter->format(instant, text);
    std::string out;
    return text.toUTF8String(out);
}

} // namespace

WallClock& WallClock::current() {
    static WallClock clock(RunLoop::main().clock());
    return clock;
}

// The clock is kept by reference and must outlive this object. Until a date is set, the virtual
// time of construction stands for date 0.
WallClock::WallClock(const VirtualClock& clock) : m_clock(clock), m_anchor(clock.now()) {}

double WallClock::now() const {
    // With date 1000 set at virtual time 50, virtual time 80 answers 1000 + (80 - 50) = 1030.
    return m_dateAtAnchor + (m_clock.now() - m_anchor);
}

void WallClock::setDate(double date) {
    // Date and anchor change together; a new date with the old anchor would count the time before
    // the call again.
    m_dateAtAnchor = date;
    m_anchor = m_clock.now();
}

bool WallClock::setTimeZone(std::string_view name) {
    if (!isKnownZone(name))
        return false;
    m_timeZone = name;
    return true;
}

// Everything is parsed before setDate is called, so a bad suffix after good fields still changes
// nothing.
bool WallClock::setDateTime(std::string_view text) {
    auto fields = parseDateTime(text);
    if (!fields)
        return false;
    // In range, because parseDateTime accepts only texts of 19 characters or more; exactly 19
    // gives an empty suffix.
    auto suffix = text.substr(19);
    if (suffix.empty()) {
        setDate(dateOf(*fields, m_timeZone));
        return true;
    }
    auto offset = parseOffset(suffix);
    if (!offset)
        return false;
    // Zones east of UTC are ahead of it, so the offset is subtracted: 09:41:00+01:00 is 08:41:00
    // UTC.
    setDate(dateOf(*fields, "UTC") - double(*offset));
    return true;
}

WallClock::Components WallClock::components(double date) const {
    icu::Calendar& calendar = calendarIn(m_timeZone);
    UErrorCode status = U_ZERO_ERROR;
    UDate instant = icuDate(date);
    calendar.setTime(instant, status);
    auto field = [&](UCalendarDateFields which) { return calendar.get(which, status); };
    Components c;
    // ICU counts years within an era. Here 1 BC becomes 0 and 2 BC becomes -1, so the numbering
    // runs on without a gap.
    c.year = field(UCAL_ERA) == icu::GregorianCalendar::AD ? field(UCAL_YEAR) : 1 - field(UCAL_YEAR);
    c.month = field(UCAL_MONTH) + 1;
    c.day = field(UCAL_DATE);
    c.hour = field(UCAL_HOUR_OF_DAY);
    c.minute = field(UCAL_MINUTE);
    c.second = field(UCAL_SECOND);
    c.weekday = field(UCAL_DAY_OF_WEEK);
    // ICU gives both parts in milliseconds: New York in summer is (-18000000 + 3600000) / 1000 =
    // -14400.
    c.utcOffset = (field(UCAL_ZONE_OFFSET) + field(UCAL_DST_OFFSET)) / 1000;
    c.daylightSaving = field(UCAL_DST_OFFSET) != 0;
    // Uses the same clamped instant as the fields, so the abbreviation agrees with utcOffset on
    // either side of a clock change.
    c.zoneAbbreviation = formatted("z", m_timeZone, instant);
    return c;
}

// icuDate drops fractions of a second, so a pattern with fractional digits prints zeros; a pattern
// that ICU refuses gives an empty string.
std::string WallClock::format(std::string_view pattern, double date) const {
    return formatted(pattern, m_timeZone, icuDate(date));
}
