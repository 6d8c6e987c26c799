/*
 * Runs callbacks in order of virtual time. Each event lives in a reusable slot, while a heap of
 * entries, each naming a slot and its generation, decides which comes next. Cancelling frees the
 * slot at once but may leave its entry in the heap, where the generation no longer matches and the
 * entry counts as stale. runUntil fires due events one by one through fireNext, which moves the
 * clock to each event's time before calling it, so callbacks may schedule, cancel or run the loop
 * again.
 */
#include "host/foundation/RunLoop.h"

#include "host/runtime/Fatal.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

RunLoop& RunLoop::main() {
    static NeverDestroyed<RunLoop> loop;
    return loop;
}

RunLoop::EventId RunLoop::scheduleAt(double time, Callback callback) {
    return add(time, 0, std::move(callback));
}

RunLoop::EventId RunLoop::scheduleAfter(double delay, Callback callback) {
    return add(now() + delay, 0, std::move(callback));
}

RunLoop::EventId RunLoop::scheduleRepeating(double firstTime, double interval, Callback callback) {
    // std::max would hand a NaN on, and add would then take the event for a one-shot, as NaN > 0
    // is false.
    if (std::isnan(interval))
        runtimeFatal("RunLoop: a repeat interval must be a number");
    return add(firstTime, std::max(interval, minimumRepeatInterval), std::move(callback));
}

RunLoop::EventId RunLoop::add(double time, double interval, Callback callback) {
    if (std::isnan(time))
        runtimeFatal("RunLoop: an event time must be a number");
    if (!callback)
        runtimeFatal("RunLoop: cannot schedule an empty callback");
    std::uint32_t index = 0;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        // Keeps index + 1 within the low 32 bits of an EventId.
        if (m_slots.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
            runtimeFatal("RunLoop: too many events scheduled at once");
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.interval = interval;
    if (interval > 0)
        slot.repeating = std::make_shared<Callback>(std::move(callback));
    else
        slot.once = std::move(callback);
    slot.scheduled = true;
    enqueue(index, time);
    // Slot 2 in generation 3 gives 0x300000003. Adding one to the index keeps every id different
    // from 0, which slotOf rejects.
    return EventId{(std::uint64_t(slot.generation) << 32) | (std::uint64_t(index) + 1)};
}

const RunLoop::Slot* RunLoop::slotOf(EventId id) const {
    auto raw = static_cast<std::uint64_t>(id);
    std::uint64_t index = (raw & 0xffffffffu) - 1;
    if (raw == 0 || index >= m_slots.size())
        return nullptr;
    const Slot& slot = m_slots[index];
    return slot.scheduled && slot.generation == (raw >> 32) ? &slot : nullptr;
}

RunLoop::Slot* RunLoop::slotOf(EventId id) {
    return const_cast<Slot*>(std::as_const(*this).slotOf(id));
}

bool RunLoop::isLive(const Entry& entry) const {
    const Slot& slot = m_slots[entry.slot];
    return slot.scheduled && slot.generation == entry.generation;
}

void RunLoop::enqueue(std::uint32_t index, double time) {
    Slot& slot = m_slots[index];
    // A time already past becomes now. The growing order number tells apart events due at the same
    // time.
    slot.key = Key{std::max(time, now()), ++m_lastOrder};
    m_queue.push_back({slot.key, index, slot.generation});
    std::push_heap(m_queue.begin(), m_queue.end(), Later());
}

// Frees the slot and hands back what it ran, for the caller to destroy once the loop is consistent
// again: a callable's destructor may schedule or cancel events of its own.
RunLoop::Callback RunLoop::release(std::uint32_t index, std::shared_ptr<Callback>& repeating) {
    Slot& slot = m_slots[index];
    slot.scheduled = false;
    // Ids and heap entries made for the old generation stop matching, even once the slot is
    // reused.
    ++slot.generation;
    repeating = std::move(slot.repeating);
    m_freeSlots.push_back(index);
    return std::move(slot.once);
}

// A one-shot is released before it is called, so cancelling it from its own callback answers
// false. A repeating event is queued again by then and can still be cancelled.
bool RunLoop::cancel(EventId event) {
    Slot* slot = slotOf(event);
    if (!slot)
        return false;
    std::shared_ptr<Callback> repeating;
    Callback once = release(static_cast<std::uint32_t>(slot - m_slots.data()), repeating);
    ++m_staleEntries;
    dropStaleEntries();
    return true;
}

// Keeps a live event at the top (after a cancel, and after the top left), and the stale entries fewer
// than the live ones.
void RunLoop::dropStaleEntries() {
    while (!m_queue.empty() && !isLive(m_queue.front())) {
        std::pop_heap(m_queue.begin(), m_queue.end(), Later());
        m_queue.pop_back();
        --m_staleEntries;
    }
    // With 64 stale entries, a queue of 129 is left alone and one of 128 is rebuilt, so the cost
    // of a sweep is spread over many cancels.
    if (m_staleEntries < 64 || m_staleEntries * 2 < m_queue.size())
        return;
    std::erase_if(m_queue, [this](const Entry& entry) { return !isLive(entry); });
    std::make_heap(m_queue.begin(), m_queue.end(), Later());
    m_staleEntries = 0;
}

std::optional<double> RunLoop::fireTime(EventId event) const {
    const Slot* slot = slotOf(event);
    if (!slot)
        return std::nullopt;
    return slot->key.time;
}

std::optional<double> RunLoop::nextEventTime() const {
    if (m_queue.empty())
        return std::nullopt;
    // dropStaleEntries keeps the front live, so this is never the time of a cancelled event.
    return m_queue.front().key.time;
}

void RunLoop::runPending() {
    runUntil(now());
}

void RunLoop::runFor(double seconds) {
    runUntil(now() + seconds);
}

void RunLoop::runUntil(double time) {
    if (!std::isfinite(time))
        runtimeFatal("RunLoop: can only run until a finite time");
    m_eventsAtInstant = 0;
    // An event may itself run the loop further, so the limit is taken afresh for each event.
    while (!m_queue.empty() && m_queue.front().key.time <= std::max(time, now()))
        fireNext();
    m_clock.advanceTo(time);
}

void RunLoop::fireNext() {
    const Entry next = m_queue.front();
    std::pop_heap(m_queue.begin(), m_queue.end(), Later());
    m_queue.pop_back();
    dropStaleEntries();
    countEventAt(next.key.time);
    m_clock.advanceTo(next.key.time);
    // Held here: the callback may cancel its own event, or a repeating one run the loop into its next tick.
    std::shared_ptr<Callback> repeating;
    Callback once;
    if (m_slots[next.slot].interval > 0) {
        repeating = m_slots[next.slot].repeating;
        // Queued before the call and counted from the due time, so a slow callback causes no
        // drift: due at 10 with interval 2, the next tick is 12. If now() is already 13, enqueue
        // raises it to 13.
        enqueue(next.slot, next.key.time + m_slots[next.slot].interval);
    } else {
        std::shared_ptr<Callback> none;
        once = release(next.slot, none);
    }
    // Declared after the callables, so it is destroyed before them: the depth is restored, also
    // after an exception, by the time their destructors run.
    struct Running {
        RunLoop& loop;
        explicit Running(RunLoop& running) : loop(running) {
            ++loop.m_eventSerial;
            ++loop.m_depth;
        }
        ~Running() {
            --loop.m_depth;
            ++loop.m_eventSerial;
        }
    } running(*this);
    if (repeating)
        (*repeating)();
    else
        once();
}

void RunLoop::countEventAt(double time) {
    if (time != m_instant) {
        m_instant = time;
        m_eventsAtInstant = 0;
    }
    // Events exactly at the limit still pass; the next one at the same instant is fatal.
    if (++m_eventsAtInstant <= maxEventsPerInstant)
        return;
    runtimeFatal("RunLoop: more than " + std::to_string(maxEventsPerInstant) + " events at virtual time " +
                 std::to_string(time) + " s; an event keeps rescheduling itself with no delay");
}
