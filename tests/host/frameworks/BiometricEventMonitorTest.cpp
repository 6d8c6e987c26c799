/*
 * Exercises the shared biometric event monitor: when it passes finger events on, to whom, and in
 * what order. Observers append their name and the event to one trace, and the tests compare that
 * whole trace, so each needs to start with it empty. An event gets through only with the sensor
 * present, matching enabled and then started, in that order. Some calls go by message, as the
 * extension makes them, others straight to the monitor's methods. The last test drives the same
 * path through the simulated device's finger command.
 */
#include "host/biometrickit/BiometricKit.h"
#include "host/biometrickit/SBUIBiometricEventMonitor.h"
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Heard = std::vector<std::pair<std::string, NSUInteger>>;

// Every observer writes into one shared trace, so the order across observers shows.
Heard s_heard;

class FingerObserver : public NSObject {
    TRIVELA_OBJECT(FingerObserver, NSObject)
public:
    FingerObserver* initWithName(std::string name) {
        m_name = std::move(name);
        return this;
    }
    void biometricEventMonitorHandleBiometricEvent(const id& monitor, NSUInteger event) {
        EXPECT_EQ(monitor, SBUIBiometricEventMonitor::sharedInstance());
        s_heard.emplace_back(m_name, event);
        // Removes itself from inside the monitor's own delivery, the hard case for a monitor that
        // is going through its observers at that moment.
        if (m_leavesOnEvent)
            send<void>(monitor, "removeObserver:", id(this));
    }
    bool m_leavesOnEvent = false;

private:
    std::string m_name;
};

// Observes nothing: the monitor must not send it a message it does not answer.
class DeafObserver : public NSObject {
    TRIVELA_OBJECT(DeafObserver, NSObject)
};

// The returned Ref is what keeps the observer alive, as the monitor holds it weakly. A test that
// wants to hear events must keep the Ref in a variable.
Ref<FingerObserver> observer(const char* name) {
    return Ref<FingerObserver>(alloc<FingerObserver>()->initWithName(name));
}

// The monitor as the extension reaches it: BiometricKit's manager's delegate, by messages only.
id monitorByName() {
    return send<id>(send<id>(objc_getClass("BiometricKit"), "manager"), "delegate");
}

// The order matters: _startMatching does nothing while matching is disabled, so swapping the two
// would leave the monitor enabled but not reading.
void startMatching(const id& monitor) {
    send<void>(monitor, "_setMatchingEnabled:", YES);
    send<void>(monitor, "_startMatching");
}

} // namespace

// Ties the selector to the C++ method. Without this entry the class would not answer the selector
// and its observers would hear nothing.
TRIVELA_CLASS(FingerObserver, [](ClassBuilder<FingerObserver>& cls) {
    cls.method<&FingerObserver::biometricEventMonitorHandleBiometricEvent>(
        "biometricEventMonitor:handleBiometricEvent:");
});
// Registered with no methods, which is what makes it deaf to the biometric selector.
TRIVELA_CLASS(DeafObserver, [](ClassBuilder<DeafObserver>&) {});

TEST(BiometricEventMonitor, BiometricKitLeadsToTheSharedMonitor) {
    id monitor = monitorByName();
    EXPECT_EQ(monitor, SBUIBiometricEventMonitor::sharedInstance());
    for (const char* selector :
         {"isMatchingEnabled", "addObserver:", "removeObserver:", "_setMatchingEnabled:", "_startMatching"})
        EXPECT_TRUE(monitor->respondsToSelector(selector)) << selector;
    EXPECT_FALSE(send<BOOL>(monitor, "isMatchingEnabled"));
}

// Walks through the states one at a time: off, started while off, enabled but not started, and
// finally reading. Only the last delivers, and deliverEvent's result says so.
TEST(BiometricEventMonitor, EventsReachObserversInOrderOnlyWhileMatching) {
    SBUIBiometricEventMonitor::setHardwarePresent(true);
    auto monitor = SBUIBiometricEventMonitor::sharedInstance();
    auto first = observer("first");
    auto second = observer("second");
    send<void>(monitor, "addObserver:", first);
    send<void>(monitor, "addObserver:", second);

    EXPECT_FALSE(monitor->deliverEvent(1)) << "matching is off";
    send<void>(monitor, "_startMatching");
    EXPECT_FALSE(monitor->deliverEvent(1)) << "starting does nothing while matching is off";
    send<void>(monitor, "_setMatchingEnabled:", YES);
    EXPECT_TRUE(send<BOOL>(monitor, "isMatchingEnabled"));
    EXPECT_FALSE(monitor->deliverEvent(1)) << "enabled but not yet reading";
    EXPECT_TRUE(s_heard.empty());

    send<void>(monitor, "_startMatching");
    EXPECT_TRUE(monitor->deliverEvent(1));
    EXPECT_TRUE(monitor->deliverEvent(3));
    // One event reaches both observers, in the order they were added, before the next event
    // begins.
    EXPECT_EQ(s_heard, (Heard{{"first", 1}, {"second", 1}, {"first", 3}, {"second", 3}}));

    send<void>(monitor, "_setMatchingEnabled:", NO);
    // Enabling again does not resume the reading; another _startMatching would be needed. Event 9
    // is therefore refused and the trace stays at four entries.
    send<void>(monitor, "_setMatchingEnabled:", YES);
    EXPECT_FALSE(monitor->deliverEvent(9)) << "turning matching off ended the reading";
    EXPECT_EQ(s_heard.size(), 4u);
}

TEST(BiometricEventMonitor, EventRangeIsZeroToTen) {
    SBUIBiometricEventMonitor::setHardwarePresent(true);
    auto monitor = SBUIBiometricEventMonitor::sharedInstance();
    auto only = observer("only");
    monitor->addObserver(only);
    startMatching(monitor);
    EXPECT_TRUE(monitor->deliverEvent(0));
    EXPECT_TRUE(monitor->deliverEvent(10));
    // The refused event is missing from the trace as well, so it is stopped before any observer is
    // called.
    EXPECT_FALSE(monitor->deliverEvent(11));
    EXPECT_EQ(s_heard, (Heard{{"only", 0}, {"only", 10}}));
}

TEST(BiometricEventMonitor, WithoutTheSensorNothingIsRead) {
    // The sensor is not switched on here, so the test relies on it being absent at the start.
    // isMatchingEnabled reports the setting and isMatching the actual reading, and without a
    // sensor the two differ.
    auto monitor = SBUIBiometricEventMonitor::sharedInstance();
    monitor->addObserver(observer("someone"));
    startMatching(monitor);
    EXPECT_TRUE(send<BOOL>(monitor, "isMatchingEnabled")) << "the setting itself is kept";
    EXPECT_FALSE(monitor->isMatching());
    EXPECT_FALSE(monitor->deliverEvent(3));
    EXPECT_TRUE(s_heard.empty());
}

TEST(BiometricEventMonitor, ObserversAreHeldWeaklyEachOnce) {
    SBUIBiometricEventMonitor::setHardwarePresent(true);
    auto monitor = SBUIBiometricEventMonitor::sharedInstance();
    auto kept = observer("kept");
    auto removed = observer("removed");
    monitor->addObserver(kept);
    monitor->addObserver(Ref<DeafObserver>(alloc<DeafObserver>()));
    // Adding the same observer twice counts once: the trace below has a single entry for it.
    monitor->addObserver(kept);
    monitor->addObserver(removed);
    // The only Ref to this observer is a temporary that ends with the statement, so it is gone
    // before the event comes and must be skipped.
    monitor->addObserver(observer("released"));
    monitor->removeObserver(removed);
    // Removing an observer that was never added has no effect on the others.
    monitor->removeObserver(observer("never added"));
    startMatching(monitor);

    EXPECT_TRUE(monitor->deliverEvent(2));
    EXPECT_EQ(s_heard, (Heard{{"kept", 2}}));
}

TEST(BiometricEventMonitor, AnObserverMayLeaveWhileHandlingAnEvent) {
    SBUIBiometricEventMonitor::setHardwarePresent(true);
    auto monitor = SBUIBiometricEventMonitor::sharedInstance();
    auto leaving = observer("leaving");
    leaving->m_leavesOnEvent = true;
    auto staying = observer("staying");
    monitor->addObserver(leaving);
    monitor->addObserver(staying);
    startMatching(monitor);

    monitor->deliverEvent(1);
    monitor->deliverEvent(3);
    // Leaving during event 1 must not make the monitor skip the observer after it, so "staying"
    // still hears event 1. Event 3 then reaches "staying" alone.
    EXPECT_EQ(s_heard, (Heard{{"leaving", 1}, {"staying", 1}, {"staying", 3}}));
}

TEST(BiometricEventMonitor, FingerCommandDeliversAnEventAfterBoot) {
    SimulatedDevice device;
    // Keeps the expected complaint out of the test output. Googletest allows one stderr capture at
    // a time, so each must be fetched before the next begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(device.status("finger 1"), 2) << "before boot";
    testing::internal::GetCapturedStderr();
    device.run("boot");
    SBUIBiometricEventMonitor::setHardwarePresent(true);
    auto monitor = SBUIBiometricEventMonitor::sharedInstance();
    auto listener = observer("listener");
    monitor->addObserver(listener);
    startMatching(monitor);

    device.run("finger 3\nfinger 0");
    EXPECT_EQ(s_heard, (Heard{{"listener", 3}, {"listener", 0}}));
    // Out of range, negative and not a number: each gives status 2 and a message about N, and none
    // reaches the listener, whose count stays at two.
    for (const char* bad : {"finger 11", "finger -1", "finger one"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(device.status(bad), 2) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("N must be"), std::string::npos) << bad;
    }
    EXPECT_EQ(s_heard.size(), 2u);
}
