#pragma once

#include "host/foundation/EventCallback.h"
#include "host/foundation/VirtualClock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The run loop of a process on its virtual clock. Events run in time order, ties in the order they were
// scheduled; an event may schedule more, and those run in the same pass when they are already due.
// Nothing runs by itself: tests, scenarios and the interactive simulator move the clock explicitly.
class RunLoop {
public:
    // Names a scheduled event for cancelling it; None is never handed out.
    enum class EventId : std::uint64_t { None = 0 };
    using Callback = EventCallback;

    // More events than this at one virtual instant means that some event keeps scheduling itself with no
    // delay, which would hang the device. That is a programming error: the process ends with a message
    // naming the instant rather than spinning for ever.
    static constexpr int maxEventsPerInstant = 100000;
    // As Foundation does for timers, a shorter repeat interval (zero included) is raised to this one.
    static constexpr double minimumRepeatInterval = 0.0001;

    // The one main run loop of this process.
    static RunLoop& main();

    const VirtualClock& clock() const { return m_clock; }
    double now() const { return m_clock.now(); }

    // A time already past runs on the next turn of the loop; an infinite time never comes.
    EventId scheduleAt(double time, Callback callback);
    // Perform-after-delay: a delay of 0 (or less) means the next turn of the loop, never at once.
    EventId scheduleAfter(double delay, Callback callback);
    // Fires at firstTime, then every interval after the planned time of the previous tick, not after the
    // time it actually ran, so a repeating timer never drifts. One id cancels every future tick.
    EventId scheduleRepeating(double firstTime, double interval, Callback callback);

    // Answers whether the event was still scheduled. Safe from inside the event's own callback.
    bool cancel(EventId event);
    // The planned time of the event's next run, or nothing once it ran (one-shot) or was cancelled.
    std::optional<double> fireTime(EventId event) const;
    std::optional<double> nextEventTime() const;
    // Tells one event from the next: a number of the event running now, another once it returns to
    // code of an outer event; 0 outside any event.
    std::uint64_t currentEvent() const { return m_depth > 0 ? m_eventSerial : 0; }

    // Input from outside the loop (a touch, a button, a scenario line) is one event while it runs, as the
    // device's run loop delivers it: whatever asks "has this file changed?" asks the kernel once in it.
    class InputEvent {
    public:
        explicit InputEvent(RunLoop& loop) : m_loop(loop) {
            ++m_loop.m_eventSerial;
            ++m_loop.m_depth;
        }
        ~InputEvent() {
            --m_loop.m_depth;
            ++m_loop.m_eventSerial;
        }
        InputEvent(const InputEvent&) = delete;
        InputEvent& operator=(const InputEvent&) = delete;

    private:
        RunLoop& m_loop;
    };

    // Runs every event due now, including those they schedule for now.
    void runPending();
    void runFor(double seconds);
    // Moves the clock to each due event in turn and runs it, then leaves the clock at the given time.
    void runUntil(double time);

private:
    struct Key {
        double time;
        std::uint64_t order;
        auto operator<=>(const Key&) const = default;
    };
    // Events live in reused slots, so scheduling one allocates nothing once the loop is warm. An id
    // names a slot and its generation, which moves on whenever the slot is freed.
    struct Slot {
        Key key{};
        double interval = 0;
        Callback once;
        // A repeating callback is shared with the tick running it, which may cancel its own event or run
        // the loop into its next tick.
        std::shared_ptr<Callback> repeating;
        std::uint32_t generation = 0;
        bool scheduled = false;
    };
    // The queue is a binary heap; a cancelled event leaves its entry behind until it comes to the top
    // or the stale entries outnumber the live ones.
    struct Entry {
        Key key;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return b.key < a.key; }
    };

    EventId add(double time, double interval, Callback callback);
    Slot* slotOf(EventId id);
    const Slot* slotOf(EventId id) const;
    bool isLive(const Entry& entry) const;
    void enqueue(std::uint32_t index, double time);
    Callback release(std::uint32_t index, std::shared_ptr<Callback>& repeating);
    void dropStaleEntries();
    void fireNext();
    void countEventAt(double time);

    VirtualClock m_clock;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<Entry> m_queue;
    std::size_t m_staleEntries = 0;
    std::uint64_t m_lastOrder = 0;
    double m_instant = 0;
    int m_eventsAtInstant = 0;
    std::uint64_t m_eventSerial = 0;
    int m_depth = 0;
};
