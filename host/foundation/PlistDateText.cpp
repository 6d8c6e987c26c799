/*
 * Turns the fixed 20-character UTC form into seconds from 2001-01-01 and back, both ways through a
 * count of days from that date plus a time of day. Parsing checks the layout first, then the
 * digits, then the calendar, as each step relies on the one before.
 */
#include "host/foundation/PlistDateText.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace plistDateText {

using namespace std::chrono;

namespace {

constexpr sys_days referenceDay = sys_days(year(2001) / January / 1);

// Does no bounds check, so the caller must have checked the length first. A sign or a space is
// refused like any other non-digit.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

static_assert(earliest == double((sys_days(year(1) / January / 1) - referenceDay).count()) * 86400);
static_assert(pastLatest == double((sys_days(year(10000) / January / 1) - referenceDay).count()) * 86400);

} // namespace

bool isInRange(double seconds) {
    return seconds >= earliest && seconds < pastLatest;
}

std::optional<double> secondsSince2001(std::string_view text) {
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    std::optional<int> y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
    std::optional<int> hh = digits(text, 11, 2), mm = digits(text, 14, 2), ss = digits(text, 17, 2);
    // Four digits cannot exceed 9999, and month and day are left to date.ok(), which knows month
    // lengths and leap years. A leap second, written as 60, is refused.
    if (!y || !m || !d || !hh || !mm || !ss || *y < 1 || *hh > 23 || *mm > 59 || *ss > 59)
        return std::nullopt;
    year_month_day date = year(*y) / month(unsigned(*m)) / day(unsigned(*d));
    if (!date.ok())
        return std::nullopt;
    std::int64_t dayCount = (sys_days(date) - referenceDay).count();
    return double(dayCount * 86400 + *hh * 3600 + *mm * 60 + *ss);
}

std::optional<std::string> text(double seconds) {
    if (!isInRange(seconds) || seconds != std::floor(seconds))
        return std::nullopt;
    auto whole = static_cast<std::int64_t>(seconds);
    // Division rounds toward zero, so a time before 2001 needs the correction below: -1 gives day
    // 0 and second -1, which becomes day -1 and second 86399, or 2000-12-31T23:59:59Z.
    std::int64_t dayCount = whole / 86400;
    std::int64_t within = whole % 86400;
    if (within < 0) {
        within += 86400;
        --dayCount;
    }
    year_month_day date(referenceDay + days(dayCount));
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(within / 3600), int(within / 60 % 60),
                  int(within % 60));
    return std::string(buffer);
}

} // namespace plistDateText
