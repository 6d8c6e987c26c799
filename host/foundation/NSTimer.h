#pragma once

#include "host/foundation/RunLoop.h"
#include "host/runtime/Runtime.h"

#include <vector>

// A timer on the main run loop. Like Foundation's, it keeps its target and is kept by the run loop until
// it is invalidated (a one-shot timer is invalidated by its own firing).
class NSTimer : public NSObject {
    TRIVELA_OBJECT(NSTimer, NSObject)
public:
    static Ref<NSTimer> scheduledTimerWithTimeInterval(NSTimeInterval interval, const id& target,
                                                       SEL selector, const id& userInfo, BOOL repeats);

    // Sends the action now; a repeating timer keeps its schedule, a one-shot one is then invalidated.
    void fire();
    void invalidate();
    BOOL isValid() const { return m_event != RunLoop::EventId::None; }
    id userInfo() const { return m_userInfo; }
    SEL selector() const { return m_selector; }
    const id& target() const { return m_target; }
    // The virtual time of the next firing; 0 once invalid.
    NSTimeInterval fireTime() const;
    // Every timer still scheduled in this process, oldest first: what a leak check looks at.
    static std::vector<Ref<NSTimer>> scheduledTimers();

private:
    void schedule();
    void tick();

    NSTimeInterval m_interval = 0;
    bool m_repeats = false;
    id m_target;
    SEL m_selector;
    id m_userInfo;
    RunLoop::EventId m_event = RunLoop::EventId::None;
};
