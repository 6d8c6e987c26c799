/*
 * Moves the clock forward only; the negated test makes NaN leave it alone too.
 */
#include "host/foundation/VirtualClock.h"

void VirtualClock::advanceTo(double time) {
    if (!(time > m_now))
        return;
    m_now = time;
}
