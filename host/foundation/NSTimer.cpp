/*
 * Runs a target's action from events on the main run loop. Scheduling hands the loop a callback
 * that owns the timer and lists the timer as scheduled; each event then reaches tick, which sends
 * the action. Invalidating undoes both and releases the target and user info.
 */
#include "host/foundation/NSTimer.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>

namespace {

std::vector<NSTimer*>& scheduled() {
    static NeverDestroyed<std::vector<NSTimer*>>
        timers; // the run loop holds each one until it is invalidated
    return timers;
}

} // namespace

Ref<NSTimer> NSTimer::scheduledTimerWithTimeInterval(NSTimeInterval interval, const id& target, SEL selector,
                                                     const id& userInfo, BOOL repeats) {
    Ref<NSTimer> timer = alloc<NSTimer>();
    // A zero or negative interval would leave a repeating timer no time between firings, so the
    // minimum stands in.
    timer->m_interval = interval > 0 ? interval : RunLoop::minimumRepeatInterval;
    timer->m_repeats = repeats;
    timer->m_target = target;
    timer->m_selector = selector;
    timer->m_userInfo = userInfo;
    timer->schedule();
    return timer;
}

void NSTimer::schedule() {
    RunLoop& loop = RunLoop::main();
    Ref<NSTimer> self(this); // the run loop keeps the timer while it is scheduled
    auto callback = [self] { self->tick(); };
    double first = loop.now() + m_interval;
    m_event =
        m_repeats ? loop.scheduleRepeating(first, m_interval, callback) : loop.scheduleAt(first, callback);
    scheduled().push_back(this);
}

void NSTimer::tick() {
    // The action may invalidate this timer, which can drop the run loop's reference while this
    // method still runs.
    Ref<NSTimer> keepAlive(this);
    if (!m_repeats) {
        // A one-shot timer's event is spent, so it is cleared before the action: during it isValid
        // answers false and fire does nothing.
        m_event = RunLoop::EventId::None;
        std::erase(scheduled(), this);
    }
    sendAction(m_target, m_selector, id(this));
    if (!m_repeats)
        invalidate();
}

void NSTimer::fire() {
    if (!isValid())
        return;
    Ref<NSTimer> keepAlive(this);
    sendAction(m_target, m_selector, id(this));
    if (!m_repeats)
        invalidate();
}

void NSTimer::invalidate() {
    std::erase(scheduled(), this);
    RunLoop::main().cancel(m_event);
    m_event = RunLoop::EventId::None;
    // Letting go of the target breaks the cycle that arises when the target also holds its timer.
    m_target = nullptr;
    m_userInfo = nullptr;
}

std::vector<Ref<NSTimer>> NSTimer::scheduledTimers() {
    // The copy holds strong references, so a caller can invalidate timers while going through it.
    return std::vector<Ref<NSTimer>>(scheduled().begin(), scheduled().end());
}

NSTimeInterval NSTimer::fireTime() const {
    return isValid() ? RunLoop::main().fireTime(m_event).value_or(0) : 0;
}

TRIVELA_CLASS(NSTimer, [](ClassBuilder<NSTimer>& cls) {
    cls.classMethod<&NSTimer::scheduledTimerWithTimeInterval>(
        "scheduledTimerWithTimeInterval:target:selector:userInfo:repeats:");
    cls.method<&NSTimer::fire>("fire");
    cls.method<&NSTimer::invalidate>("invalidate");
    cls.method<&NSTimer::isValid>("isValid");
    cls.method<&NSTimer::userInfo>("userInfo");
});
