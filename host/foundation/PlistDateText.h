#pragma once

#include <optional>
#include <string>
#include <string_view>

// Dates as property lists write them, YYYY-MM-DDTHH:MM:SSZ in UTC, for the years 0001 to 9999 of the
// proleptic Gregorian calendar: what every writer can put in four digits, and what Foundation reads.
namespace plistDateText {

// Seconds since 2001-01-01 00:00:00 UTC of 0001-01-01T00:00:00Z and of the first moment past
// 9999-12-31T23:59:59Z.
inline constexpr double earliest = -63'113'904'000.0;
inline constexpr double pastLatest = 252'423'993'600.0;

// A finite time within those years, fraction included.
bool isInRange(double secondsSince2001);
// The time the text names, or nothing when it is not exactly that form or names no such moment
// (a 30 February, an hour 24, a year 0000).
std::optional<double> secondsSince2001(std::string_view text);
// The text of a whole second within range, or nothing.
std::optional<std::string> text(double secondsSince2001);

} // namespace plistDateText
