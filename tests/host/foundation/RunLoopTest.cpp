/*
 * Drives RunLoop through its virtual clock: events are scheduled at times in seconds, and the
 * clock moves only when a test runs the loop, so no test waits for real time. Trace makes
 * callbacks that note their name and the time at which they ran, and most tests compare that
 * record with the expected order. The others cover ids and cancellation, repeating events, nested
 * runs, the release of callbacks, and the misuse that ends the process.
 */
#include "host/foundation/RunLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records which events ran and at what virtual time.
struct Trace {
    explicit Trace(RunLoop& loop) : loop(loop) {}

    RunLoop& loop;
    std::vector<std::pair<std::string, double>> runs;

    // The callback holds a pointer to this Trace, so the Trace must stay in place for as long as
    // the loop may run it. The time is read when the event runs, not when it is scheduled.
    RunLoop::Callback note(std::string name) {
        return [this, name] { runs.emplace_back(name, loop.now()); };
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& run : runs)
            result.push_back(run.first);
        return result;
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST(RunLoop, RunsInTimeOrderWithTiesInSchedulingOrder) {
    RunLoop loop;
    Trace trace{loop};
    loop.scheduleAt(2, trace.note("late"));
    loop.scheduleAt(1, trace.note("first at 1"));
    loop.scheduleAfter(0.5, trace.note("half"));
    loop.scheduleAt(1, trace.note("second at 1"));

    loop.runFor(3);

    EXPECT_EQ(trace.names(), (Names{"half", "first at 1", "second at 1", "late"}));
    EXPECT_EQ(trace.runs[0].second, 0.5);
    EXPECT_EQ(trace.runs[3].second, 2);
    EXPECT_EQ(loop.now(), 3);
}

TEST(RunLoop, RunUntilStopsAtItsTimeAndKeepsLaterEvents) {
    RunLoop loop;
    Trace trace{loop};
    loop.scheduleAt(1, trace.note("due"));
    auto later = loop.scheduleAt(3, trace.note("later"));

    loop.runUntil(2);

    EXPECT_EQ(trace.names(), (Names{"due"}));
    EXPECT_EQ(loop.now(), 2);
    // Asking for the next time does not use the event up; it stays scheduled for 3.
    EXPECT_EQ(loop.nextEventTime(), 3);
    EXPECT_EQ(loop.fireTime(later), 3);
    // The clock never runs backwards.
    loop.runUntil(1);
    EXPECT_EQ(loop.now(), 2);
}

TEST(RunLoop, EventsScheduledByEventsRunInTheSamePassWhenDue) {
    RunLoop loop;
    Trace trace{loop};
    // The run ends at 2. Seen from time 1, the delays of 0, 0.5 and 5 fall at 1, 1.5 and 6, so the
    // last one stays queued.
    loop.scheduleAt(1, [&] {
        trace.note("outer")();
        loop.scheduleAfter(0, trace.note("next turn"));
        loop.scheduleAfter(0.5, trace.note("half later"));
        loop.scheduleAfter(5, trace.note("too late"));
        trace.note("outer done")();
    });
    loop.scheduleAt(1, trace.note("already at 1"));

    loop.runFor(2);

    // A delay of 0 never runs inside the event that asked for it, and waits behind what was already due.
    EXPECT_EQ(trace.names(), (Names{"outer", "outer done", "already at 1", "next turn", "half later"}));
    EXPECT_EQ(trace.runs[3].second, 1);
    EXPECT_EQ(trace.runs[4].second, 1.5);
    EXPECT_EQ(loop.nextEventTime(), 6);
}

TEST(RunLoop, RunPendingRunsOnlyWhatIsDueNow) {
    RunLoop loop;
    Trace trace{loop};
    // The second event is created while runPending is already at work and still runs in that call,
    // as it is due at the unchanged time 0.
    loop.scheduleAfter(0, [&] {
        trace.note("now")();
        loop.scheduleAfter(0, trace.note("then"));
    });
    loop.scheduleAfter(0.001, trace.note("soon"));
    EXPECT_TRUE(trace.runs.empty());

    loop.runPending();

    EXPECT_EQ(trace.names(), (Names{"now", "then"}));
    EXPECT_EQ(loop.now(), 0);
}

TEST(RunLoop, PastTimesRunOnTheNextTurnAtTheCurrentTime) {
    RunLoop loop;
    Trace trace{loop};
    loop.runFor(5);
    // The clock stands at 5, so the times asked for are 1 and 5 - 2 = 3. Both events run late, at
    // 5, rather than being dropped or turning the clock back.
    loop.scheduleAt(1, trace.note("past"));
    loop.scheduleAfter(-2, trace.note("negative delay"));

    loop.runPending();

    EXPECT_EQ(trace.names(), (Names{"past", "negative delay"}));
    EXPECT_EQ(trace.runs[0].second, 5);
}

TEST(RunLoop, CancelledEventsNeverRun) {
    RunLoop loop;
    Trace trace{loop};
    auto early = loop.scheduleAt(1, trace.note("early"));
    // Declared before the event that cancels it, as that callback refers to the variable and reads
    // the id only when it runs. Both are due at 2, and the canceller goes first because it was
    // scheduled first.
    RunLoop::EventId tie{};
    loop.scheduleAt(2, [&] { EXPECT_TRUE(loop.cancel(tie)); });
    tie = loop.scheduleAt(2, trace.note("tie cancelled by the one before it"));
    auto later = loop.scheduleAt(3, trace.note("cancelled by an earlier event"));
    loop.scheduleAt(1.5, [&] { loop.cancel(later); });
    loop.scheduleAt(2, trace.note("kept"));

    EXPECT_TRUE(loop.cancel(early));
    // An id works once: a second cancel finds nothing and answers false, as does None.
    EXPECT_FALSE(loop.cancel(early));
    EXPECT_FALSE(loop.fireTime(early));
    EXPECT_FALSE(loop.cancel(RunLoop::EventId::None));
    loop.runFor(4);

    EXPECT_EQ(trace.names(), (Names{"kept"}));
    EXPECT_FALSE(loop.nextEventTime());
}

TEST(RunLoop, RepeatingTicksFollowThePlannedTimeNotTheRunChunks) {
    RunLoop loop;
    std::vector<double> ticks;
    // Ticks fall at 0.125, 0.375, 0.625 and 0.875, inside the chunks of 0.1 and not at their ends.
    // These numbers are exact in binary, so the comparison below needs no tolerance.
    auto timer = loop.scheduleRepeating(0.125, 0.25, [&] { ticks.push_back(loop.now()); });

    for (int chunk = 0; chunk < 10; ++chunk)
        loop.runFor(0.1);

    ASSERT_EQ(ticks.size(), 4u);
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], 0.125 + 0.25 * static_cast<double>(i));
    EXPECT_EQ(loop.fireTime(timer), 1.125);
}

TEST(RunLoop, RepeatingEventCanCancelItselfFromItsTick) {
    RunLoop loop;
    int ticks = 0;
    RunLoop::EventId timer{};
    // The callback reads the id through the variable, which is set before the loop first runs. The
    // event still counts as scheduled during its own tick, so cancel answers true there and no
    // fourth tick follows, though the run has room for over a hundred.
    timer = loop.scheduleRepeating(0, 0.07, [&] {
        if (++ticks == 3) {
            EXPECT_TRUE(loop.cancel(timer));
        }
    });

    loop.runFor(10);

    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(loop.fireTime(timer));
    EXPECT_FALSE(loop.nextEventTime());
}

TEST(RunLoop, ZeroIntervalRepeatingEventDoesNotHang) {
    RunLoop loop;
    int ticks = 0;
    loop.scheduleRepeating(0, 0, [&] { ++ticks; });

    loop.runFor(1);

    // An interval of 0 is raised to the minimum, which lets the clock advance. The tolerance of 2
    // leaves room for the tick at time 0 and for rounding.
    EXPECT_NEAR(ticks, 1 / RunLoop::minimumRepeatInterval, 2);
    EXPECT_EQ(loop.now(), 1);
}

TEST(RunLoop, NestedRunsNeverMoveTheClockBack) {
    RunLoop loop;
    Trace trace{loop};
    // The outer run goes to 2, but this event starts a run from 1 to 6 inside it. That one runs
    // the event at 3, and when the outer run resumes it must leave the clock at 6 instead of
    // setting it to 2.
    loop.scheduleAt(1, [&] { loop.runFor(5); });
    loop.scheduleAt(3, trace.note("inner"));
    loop.scheduleAt(6.5, trace.note("after"));

    loop.runUntil(2);

    EXPECT_EQ(trace.names(), (Names{"inner"}));
    EXPECT_EQ(loop.now(), 6);
}

TEST(RunLoop, InfiniteTimeNeverComes) {
    RunLoop loop;
    bool ran = false;
    // Infinity is allowed as an event's time, and the id stays valid; as the end of a run it is
    // fatal, as the last test shows.
    auto never = loop.scheduleAt(std::numeric_limits<double>::infinity(), [&] { ran = true; });

    loop.runFor(1e9);

    EXPECT_FALSE(ran);
    EXPECT_EQ(loop.fireTime(never), std::numeric_limits<double>::infinity());
}

TEST(RunLoop, AnIdOutlivesItsEventWithoutNamingTheNextOne) {
    RunLoop loop;
    Trace trace{loop};
    auto cancelled = loop.scheduleAt(1, trace.note("cancelled"));
    auto ran = loop.scheduleAt(1, trace.note("ran"));
    ASSERT_TRUE(loop.cancel(cancelled));
    loop.runFor(1);
    // Both events are gone; the ones made next may take their places, never their ids.
    auto next = loop.scheduleAt(2, trace.note("next"));
    auto after = loop.scheduleAt(3, trace.note("after"));

    // A stale id must answer false and also leave the newer events alone, which the fire times and
    // the final trace confirm.
    EXPECT_FALSE(loop.cancel(cancelled));
    EXPECT_FALSE(loop.cancel(ran));
    EXPECT_FALSE(loop.fireTime(ran));
    EXPECT_EQ(loop.fireTime(next), 2);
    EXPECT_EQ(loop.fireTime(after), 3);
    loop.runFor(5);
    EXPECT_EQ(trace.names(), (Names{"ran", "next", "after"}));
}

// Many cancellations leave the rest in order, with the earliest left as the next event.
TEST(RunLoop, CancellingManyEventsKeepsTheRestInOrder) {
    RunLoop loop;
    // Every one of 1000 times once, scheduled out of order.
    auto timeOf = [](int i) { return 1 + (i * 7919 % 1000) / 100.0; };
    std::vector<double> ranAt;
    std::vector<RunLoop::EventId> ids;
    // 7919 shares no factor with 1000, so the remainders are 0 to 999 without repeats and the
    // times 1.00 to 10.99 without ties. For example, i = 1 gives 919 and so 10.19, and i = 2 gives
    // 838 and so 9.38.
    for (int i = 0; i < 1000; ++i)
        ids.push_back(loop.scheduleAt(timeOf(i), [&] { ranAt.push_back(loop.now()); }));
    double earliest = INFINITY;
    for (int i = 0; i < 1000; ++i) {
        if (i % 3 == 0)
            earliest = std::min(earliest, timeOf(i));
        else
            EXPECT_TRUE(loop.cancel(ids[i]));
    }
    EXPECT_EQ(loop.nextEventTime(), earliest);

    loop.runFor(20);

    // The multiples of 3 from 0 to 999 were kept: 999 / 3 + 1 = 334.
    ASSERT_EQ(ranAt.size(), 334u);
    EXPECT_TRUE(std::is_sorted(ranAt.begin(), ranAt.end()));
    EXPECT_EQ(ranAt.front(), earliest);
    EXPECT_FALSE(loop.nextEventTime());
}

// What a callback holds is let go once its event ran or was cancelled, in place or not; and a holding
// whose destructor schedules another event may do so.
TEST(RunLoop, EventsLetGoOfWhatTheyHoldOnceRunOrCancelled) {
    RunLoop loop;
    auto token = std::make_shared<int>(0);
    std::array<char, 200> large{};
    auto ran = loop.scheduleAt(1, [token] { ++*token; });
    // The array makes this callback more than 200 bytes large, unlike the other two. Had it run,
    // the added 100 would show in the token.
    auto cancelled = loop.scheduleAt(1, [token, large] { *token += large[0] + 100; });
    auto repeating = loop.scheduleRepeating(0.5, 0.5, [token] { ++*token; });
    // The local pointer and one copy in each of the three callbacks.
    EXPECT_EQ(token.use_count(), 4);

    loop.cancel(cancelled);
    loop.runFor(1);
    EXPECT_EQ(*token, 3) << "two ticks and one event";
    EXPECT_EQ(token.use_count(), 2) << "only the repeating event still holds it";
    loop.cancel(repeating);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(loop.fireTime(ran));

    struct SchedulesWhenDestroyed {
        RunLoop* loop;
        bool* ran;
        SchedulesWhenDestroyed(RunLoop* l, bool* r) : loop(l), ran(r) {}
        // A move empties the source, so only the last holder schedules when it is destroyed.
        // Declaring this constructor also rules out copies, so the loop has to accept callables
        // that can only be moved.
        SchedulesWhenDestroyed(SchedulesWhenDestroyed&& other) noexcept
            : loop(std::exchange(other.loop, nullptr)), ran(other.ran) {}
        ~SchedulesWhenDestroyed() {
            if (loop)
                loop->scheduleAfter(0, [r = ran] { *r = true; });
        }
        // Does nothing, so laterRan can become true only through a destructor.
        void operator()() const {}
    };
    bool laterRan = false;
    loop.scheduleAfter(0, SchedulesWhenDestroyed(&loop, &laterRan));
    // One holding is released after its event ran, this one by cancel; in both cases the
    // destructor calls back into the loop.
    loop.cancel(loop.scheduleAfter(0, SchedulesWhenDestroyed(&loop, &laterRan)));
    loop.runPending();
    EXPECT_TRUE(laterRan);
}

TEST(RunLoopDeathTest, EndlessEventsAtOneInstantAreFatal) {
    RunLoop loop;
    // Refers to itself, so each event schedules the next at the same instant. The clock would stay
    // at 1 and the run would never return without the limit on events.
    std::function<void()> again = [&] { loop.scheduleAfter(0, again); };
    loop.scheduleAfter(1, again);

    EXPECT_DEATH(loop.runFor(2), "more than 100000 events at virtual time 1");
}

TEST(RunLoopDeathTest, NonsenseTimesAreFatal) {
    RunLoop loop;
    // EXPECT_DEATH runs its statement in a child process, so this loop is still usable for the
    // next line.
    EXPECT_DEATH(loop.scheduleAt(std::nan(""), [] {}), "must be a number");
    EXPECT_DEATH(loop.scheduleRepeating(0, std::nan(""), [] {}), "must be a number");
    EXPECT_DEATH(loop.runUntil(std::numeric_limits<double>::infinity()), "finite time");
    EXPECT_DEATH(loop.scheduleAfter(1, RunLoop::Callback()), "empty callback");
}
