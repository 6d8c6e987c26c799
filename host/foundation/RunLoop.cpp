#include "host/foundation/RunLoop.h"

#include "host/runtime/Fatal.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    if (std::isnan(interval))
        runtimeFatal("RunLoop: a repeat interval must be a number");
    return add(firstTime, std::max(interval, minimumRepeatInterval), std::move(callback));
}

RunLoop::EventId RunLoop::add(double time, double interval, Callback callback) {
    if (std::isnan(time))
        runtimeFatal("RunLoop: an event time must be a number");
    if (!callback)
        runtimeFatal("RunLoop: cannot schedule an empty callback");
    auto id = EventId{++m_lastId};
    auto& event = m_events[id];
    event.interval = interval;
    event.callback = std::make_shared<Callback>(std::move(callback));
    enqueue(id, event, time);
    return id;
}

void RunLoop::enqueue(EventId id, Event& event, double time) {
    event.key = Key{std::max(time, now()), ++m_lastOrder};
    m_queue.emplace(event.key, id);
}

bool RunLoop::cancel(EventId event) {
    auto found = m_events.find(event);
    if (found == m_events.end())
        return false;
    m_queue.erase(found->second.key);
    m_events.erase(found);
    return true;
}

std::optional<double> RunLoop::fireTime(EventId event) const {
    auto found = m_events.find(event);
    if (found == m_events.end())
        return std::nullopt;
    return found->second.key.time;
}

std::optional<double> RunLoop::nextEventTime() const {
    if (m_queue.empty())
        return std::nullopt;
    return m_queue.begin()->first.time;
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
    while (!m_queue.empty() && m_queue.begin()->first.time <= std::max(time, now()))
        fire(m_queue.begin());
    m_clock.advanceTo(time);
}

void RunLoop::fire(std::map<Key, EventId>::iterator next) {
    auto [key, id] = *next;
    m_queue.erase(next);
    countEventAt(key.time);
    m_clock.advanceTo(key.time);
    auto& event = m_events.at(id);
    // Held here, since the callback may cancel its own event and so destroy the stored copy.
    auto callback = event.callback;
    if (event.interval > 0)
        enqueue(id, event, key.time + event.interval);
    else
        m_events.erase(id);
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
    (*callback)();
}

void RunLoop::countEventAt(double time) {
    if (time != m_instant) {
        m_instant = time;
        m_eventsAtInstant = 0;
    }
    if (++m_eventsAtInstant <= maxEventsPerInstant)
        return;
    runtimeFatal("RunLoop: more than " + std::to_string(maxEventsPerInstant) + " events at virtual time " +
                 std::to_string(time) + " s; an event keeps rescheduling itself with no delay");
}
