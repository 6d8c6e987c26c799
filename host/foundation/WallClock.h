#pragma once

#include "host/foundation/VirtualClock.h"

#include <string>
#include <string_view>

// The device's wall clock: a calendar date that a fixture or scenario sets and that then advances with
// the virtual clock, and the device's time zone (an IANA name). Zones, calendar fields and date patterns
// come from ICU, as Foundation's do on the device. Dates are NSDate times: seconds since 2001-01-01
// 00:00:00 UTC.
class WallClock {
public:
    struct Components {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int weekday = 0; // 1 is Sunday, as the Gregorian calendar of Foundation counts
        long utcOffset = 0;
        bool daylightSaving = false;
        std::string zoneAbbreviation; // as NSTimeZone's abbreviation in English: "EST", "GMT+1"
    };

    static constexpr double referenceDateUnixTime = 978307200;
    // The years a clock may be set to. The device shows times within 1e11 seconds of 2001 (about 1200 BC
    // to AD 5138) and clamps the rest; a clock set within these years stays inside for a thousand years.
    static constexpr int earliestYear = 1;
    static constexpr int latestYear = 4000;

    // The wall clock of this process, running on the main run loop's clock.
    static WallClock& current();

    explicit WallClock(const VirtualClock& clock);

    // "2026-12-18T09:41:00" is a local time in the device's time zone; a trailing "Z" or an offset such as
    // "+01:00" names the instant itself. A local time that the zone repeats is its first occurrence; one
    // that it skips moves on by the length of the gap. Bad text, or a year outside earliestYear to
    // latestYear, answers false and leaves the clock as it was.
    bool setDateTime(std::string_view text);
    void setDate(double date);
    // The instant stays and the local time moves, as on a device travelling between zones. An unknown
    // name answers false and keeps the zone.
    bool setTimeZone(std::string_view name);
    const std::string& timeZone() const { return m_timeZone; }

    double now() const;
    double unixTime() const { return now() + referenceDateUnixTime; }

    Components components(double date) const;
    Components components() const { return components(now()); }

    // The Unicode date patterns of NSDateFormatter, in English (en_US_POSIX).
    std::string format(std::string_view pattern, double date) const;
    std::string format(std::string_view pattern) const { return format(pattern, now()); }

private:
    const VirtualClock& m_clock;
    double m_dateAtAnchor = 0;
    double m_anchor = 0;
    std::string m_timeZone = "UTC";
};
