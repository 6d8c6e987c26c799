#pragma once

// The device's notion of elapsed time: seconds since boot, moved forward only by the run loop, so that
// every timer, animation and date is reproducible.
class VirtualClock {
public:
    double now() const { return m_now; }

    // Time never runs backwards: an earlier time leaves the clock where it is.
    void advanceTo(double time);

private:
    double m_now = 0;
};
