/*
 * Checks how a wall clock laid over a virtual clock turns date-time text into instants, and
 * instants back into calendar fields and formatted text. The fixture gives each test its own pair
 * of clocks, so time moves only when a test advances it and results can be compared exactly. A
 * zone is set before a date-time, because text without an offset is read in the zone then in
 * force. Instants are seconds since 2001-01-01 00:00 UTC. The last test leaves the fixture for the
 * shared current clock, which the main run loop moves.
 */
#include "host/foundation/WallClock.h"

#include "host/foundation/RunLoop.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

class WallClockTest : public ::testing::Test {
protected:
    // Must stay declared before m_wall: members are built in declaration order, and m_wall takes
    // this clock in its initializer.
    VirtualClock m_clock;
    WallClock m_wall{m_clock};

    // The zone goes first because the text may depend on it. A failed ASSERT returns from this
    // helper only, so a refused zone skips setDateTime while the calling test runs on with the
    // failure recorded.
    void set(const char* zone, const char* dateTime) {
        ASSERT_TRUE(m_wall.setTimeZone(zone)) << zone;
        ASSERT_TRUE(m_wall.setDateTime(dateTime)) << dateTime;
    }
};

struct DateCase {
    const char* zone;
    const char* text;
    double date; // NSDate seconds, worked out independently of this code
};

} // namespace

TEST_F(WallClockTest, DateTimesAreReadInTheDeviceZoneUnlessTheyCarryAnOffset) {
    const DateCase cases[] = {
        {"UTC", "2026-12-18T09:41:00", 819279660},
        {"Europe/Rome", "2026-12-18T09:41:00", 819276060}, // winter, UTC+1
        {"Europe/Rome", "2026-07-18T09:41:00", 806053260}, // summer, UTC+2
        {"America/New_York", "2026-07-04T12:00:00", 804873600},
        {"Asia/Kolkata", "2026-12-18T09:41:00", 819259860}, // a half-hour zone
        {"Europe/Rome", "2026-12-18T09:41:00Z", 819279660},
        {"America/New_York", "2026-12-18T15:11:00+05:30", 819279660},
        {"UTC", "2026-12-18T04:41:00-0500", 819279660},
        {"UTC", "2001-01-01T00:00:00", 0},
    };
    for (const auto& c : cases) {
        set(c.zone, c.text);
        // Exact comparison of doubles is sound here, since whole seconds of this size have no
        // rounding. The first two rows show the zone at work: 09:41 in Rome in winter is 08:41
        // UTC, so 819279660 - 3600 = 819276060.
        EXPECT_EQ(m_wall.now(), c.date) << c.zone << " " << c.text;
        // 978307200 is the number of seconds from the Unix epoch to 2001-01-01 UTC.
        EXPECT_EQ(m_wall.unixTime(), c.date + 978307200) << c.zone << " " << c.text;
    }
}

TEST_F(WallClockTest, ComponentsFollowTheZoneInWinterAndSummer) {
    ASSERT_TRUE(m_wall.setTimeZone("Europe/Rome"));
    auto winter = m_wall.components(819279660); // 2026-12-18 09:41 UTC
    EXPECT_EQ(winter.hour, 10);
    EXPECT_EQ(winter.minute, 41);
    EXPECT_EQ(winter.utcOffset, 3600);
    EXPECT_FALSE(winter.daylightSaving);
    EXPECT_EQ(winter.zoneAbbreviation, "GMT+1"); // as Foundation abbreviates a zone without an English name
    EXPECT_EQ(winter.weekday, 6);                // Friday

    auto summer = m_wall.components(806060460); // 2026-07-18 09:41 UTC
    EXPECT_EQ(summer.hour, 11);
    EXPECT_EQ(summer.utcOffset, 7200);
    EXPECT_TRUE(summer.daylightSaving);
    EXPECT_EQ(summer.zoneAbbreviation, "GMT+2");
    EXPECT_EQ(summer.weekday, 7); // Saturday
}

TEST_F(WallClockTest, ComponentsCrossTheDaylightSavingStartAndTheNewYear) {
    ASSERT_TRUE(m_wall.setTimeZone("Europe/Rome"));
    auto before = m_wall.components(796438800 - 1); // 2026-03-29 00:59:59 UTC
    // One second later than the line before, yet the local hour goes from 1 to 3: 00:59:59 UTC
    // reads 01:59:59 at UTC+1, and 01:00:00 UTC reads 03:00:00 at UTC+2.
    auto after = m_wall.components(796438800);
    EXPECT_EQ(before.hour, 1);
    EXPECT_EQ(before.second, 59);
    EXPECT_EQ(after.hour, 3);
    EXPECT_EQ(after.second, 0);

    // The hour Rome is ahead carries through each larger field: 23:30 UTC on 31 December is 00:30
    // on 1 January 2027.
    auto newYear = m_wall.components(819279660 + 13 * 86400 + 13 * 3600 + 49 * 60); // 2026-12-31 23:30 UTC
    EXPECT_EQ(newYear.year, 2027);
    EXPECT_EQ(newYear.month, 1);
    EXPECT_EQ(newYear.day, 1);
    EXPECT_EQ(newYear.hour, 0);
    EXPECT_EQ(newYear.minute, 30);
}

TEST_F(WallClockTest, LocalTimesAtTheDaylightSavingEdgesAreTheDevicesReading) {
    // 2026-03-29 in Rome the clocks go from 02:00 to 03:00: 02:30 moves on by the hour, to 01:30 UTC.
    set("Europe/Rome", "2026-03-29T02:30:00");
    EXPECT_EQ(m_wall.now(), 796438800 + 1800);
    EXPECT_EQ(m_wall.format("HH:mm z"), "03:30 GMT+2");
    // 2026-10-25 02:30 comes twice; the first, still in summer time, is 00:30 UTC.
    set("Europe/Rome", "2026-10-25T02:30:00");
    EXPECT_EQ(m_wall.now(), 814581000);
    EXPECT_EQ(m_wall.format("HH:mm z"), "02:30 GMT+2");
    // An hour after the first 02:30 the clock reads 02:30 again, now at UTC+1, so only the
    // abbreviation tells the two apart.
    EXPECT_EQ(m_wall.format("HH:mm z", 814581000 + 3600), "02:30 GMT+1");
    // New York's own changes, with its English abbreviations.
    set("America/New_York", "2026-11-01T01:30:00");
    EXPECT_EQ(m_wall.format("h:mm a z"), "1:30 AM EDT");
    EXPECT_EQ(m_wall.format("h:mm a z", m_wall.now() + 3600), "1:30 AM EST");
}

TEST_F(WallClockTest, AdvancesWithTheVirtualClock) {
    // The clock is moved off zero before the date-time is set, so a wall clock that counted from
    // the clock's zero instead of from the moment of setting would fail. The time that passes is
    // 100.75 - 10 = 90.75 seconds.
    m_clock.advanceTo(10);
    set("Europe/Rome", "2026-12-18T09:41:00");
    m_clock.advanceTo(100.75);

    EXPECT_EQ(m_wall.now(), 819276060 + 90.75);
    auto now = m_wall.components();
    EXPECT_EQ(now.minute, 42);
    // 09:41:00 plus 90.75 seconds is 09:42:30.75; the fraction is dropped, not rounded up to 31.
    EXPECT_EQ(now.second, 30);
    EXPECT_EQ(m_wall.format("HH:mm:ss"), "09:42:30");
}

TEST_F(WallClockTest, ChangingTheZoneKeepsTheInstant) {
    set("Europe/Rome", "2026-12-18T09:41:00");
    // A new zone changes the reading, not the moment: 09:41 in Rome is 08:41 UTC, which New York
    // reads as 03:41.
    ASSERT_TRUE(m_wall.setTimeZone("America/New_York"));

    EXPECT_EQ(m_wall.timeZone(), "America/New_York");
    EXPECT_EQ(m_wall.now(), 819276060);
    EXPECT_EQ(m_wall.format("HH:mm z"), "03:41 EST");
}

TEST_F(WallClockTest, LeavesTheProcessZoneAlone) {
    // TZ belongs to the whole process, so converting in Rome's zone must leave it as it was. Both
    // starting states are tried, set and unset, because putting back an empty string where there
    // was no variable would also be a change.
    setenv("TZ", "Asia/Tokyo", 1);
    set("Europe/Rome", "2026-12-18T09:41:00");
    m_wall.components();
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), "Asia/Tokyo");

    unsetenv("TZ");
    m_wall.components();
    EXPECT_EQ(std::getenv("TZ"), nullptr);
}

TEST_F(WallClockTest, BadDateTimesAreRefusedAndChangeNothing) {
    set("UTC", "2026-12-18T09:41:00");
    // Besides impossible dates, the list has text of the right length with a sign where a digit
    // belongs, trailing characters, and offsets that are out of range or too short.
    const char* bad[] = {
        "",
        "2026-12-18",
        "2026-12-18 09:41:00",
        "2026-02-29T10:00:00", // not a leap year
        "2026-13-01T10:00:00",
        "2026-12-18T24:00:00",
        "2026-12-18T09:60:00",
        "-026-12-18T09:41:00",
        "2026-+2-18T09:41:00",
        "2026-12-18T09:41:00junk",
        "2026-12-18T09:41:00+25:00",
        "2026-12-18T09:41:00+01:60",
        "2026-12-18T09:41:00+1",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(m_wall.setDateTime(text)) << text;
        // The virtual clock does not move in this loop, so any other value would mean that a
        // refused text had been partly applied.
        EXPECT_EQ(m_wall.now(), 819279660) << text;
    }
    // 2028 is a leap year, so the day refused above for 2026 is accepted here, and earlier
    // refusals do not stop a later good text.
    EXPECT_TRUE(m_wall.setDateTime("2028-02-29T10:00:00"));
}

TEST_F(WallClockTest, UnknownOrUnsafeZoneNamesAreRefused) {
    ASSERT_TRUE(m_wall.setTimeZone("Europe/Rome"));
    // Some of these could lead to something real in a zone database: a path with .. in it, a
    // folder, a table that is not a zone. CET0CEST is a POSIX rule string instead of a zone name.
    // Each must be refused and leave Rome in force.
    const char* bad[] = {
        "",       "Mars/Olympus_Mons", "../../../etc/passwd", "/etc/localtime", "Europe/../Europe/Rome",
        "Europe", "zone.tab",          "Europe/Rome\n",       "CET0CEST"};
    for (const char* name : bad) {
        EXPECT_FALSE(m_wall.setTimeZone(name)) << name;
        EXPECT_EQ(m_wall.timeZone(), "Europe/Rome") << name;
    }
    EXPECT_TRUE(m_wall.setTimeZone("UTC"));
    // Digits and a plus sign are legal in a zone name, so a check on the characters must let them
    // through.
    EXPECT_TRUE(m_wall.setTimeZone("Etc/GMT+5"));
}

TEST_F(WallClockTest, FormatsThePatternsOfTheStatusBarAndTheClock) {
    struct FormatCase {
        const char* time;
        const char* pattern;
        const char* expected;
    };
    const FormatCase cases[] = {
        {"2026-12-18T09:41:05", "HH:mm", "09:41"},
        {"2026-12-18T09:41:05", "H:mm", "9:41"},
        {"2026-12-18T09:41:05", "h:mm a", "9:41 AM"},
        {"2026-12-18T21:05:00", "h:mm a", "9:05 PM"},
        {"2026-12-18T00:15:00", "h:mm a", "12:15 AM"},
        {"2026-12-18T12:30:00", "hh", "12"},
        {"2026-12-18T09:41:05", "hh mm ss", "09 41 05"},
        {"2026-12-18T09:41:05", "EEE d MMM yyyy", "Fri 18 Dec 2026"},
        {"2026-12-18T09:41:05", "EEEE, MMMM d, yy", "Friday, December 18, 26"},
        {"2026-12-18T09:41:05", "dd/MM/y", "18/12/2026"},
        {"2026-12-18T09:41:05", "'at' HH 'o''clock'", "at 09 o'clock"},
        {"2026-12-18T09:41:05", "HH'h'mm z", "09h41 GMT+1"},
        {"2026-07-05T09:41:05", "EEE M/d z", "Sun 7/5 GMT+2"},
    };
    // The times in the table carry no offset, so they are read as Rome time and the hours come out
    // unchanged. The zone shows only through z, as GMT+1 in December and GMT+2 in July.
    ASSERT_TRUE(m_wall.setTimeZone("Europe/Rome"));
    for (const auto& c : cases) {
        ASSERT_TRUE(m_wall.setDateTime(c.time)) << c.time;
        EXPECT_EQ(m_wall.format(c.pattern), c.expected) << c.pattern;
    }
}

TEST_F(WallClockTest, DatesBeyondTheCalendarStillGiveRealDates) {
    // No particular date is promised for these values, only that month and weekday stay in range
    // and the formatted text is not empty, even for NaN, which fails ordinary range comparisons.
    const double extremes[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::nan("")};
    for (double date : extremes) {
        auto c = m_wall.components(date);
        EXPECT_TRUE(c.month >= 1 && c.month <= 12) << date;
        EXPECT_TRUE(c.weekday >= 1 && c.weekday <= 7) << date;
        EXPECT_FALSE(m_wall.format("EEEE d MMMM yyyy", date).empty()) << date;
    }
    EXPECT_EQ(m_wall.format("yyyy-MM-dd", 63113904000), "4001-01-01"); // NSDate's distant future
}

TEST(WallClockCurrent, RunsOnTheMainRunLoop) {
    auto& wall = WallClock::current();
    // The Z fixes the instant without choosing a zone, so the UTC expected below is the zone the
    // clock already had.
    ASSERT_TRUE(wall.setDateTime("2026-12-18T09:41:00Z"));

    RunLoop::main().runFor(60);

    EXPECT_EQ(wall.timeZone(), "UTC");
    EXPECT_EQ(wall.format("HH:mm"), "09:42");
}
