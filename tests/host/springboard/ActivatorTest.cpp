/*
 * Checks that an event sent to a named listener reaches the object registered under that name,
 * carrying the mode the device is in at that moment. The test drives a simulated device from the
 * home screen into an app and then to the lock screen, sending once in each state, and the
 * listener records the modes in order.
 */
#include "host/activator/LAActivator.h"
#include "host/activator/LAEvent.h"
#include "host/springboard/SpringBoardEvents.h"
#include "tests/host/springboard/SpringBoardHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class RecordingListener : public NSObject {
    TRIVELA_OBJECT(RecordingListener, NSObject)
public:
    void activatorReceiveEvent(const id& activator, const id& event) {
        EXPECT_EQ(activator, id(LASharedActivator()));
        modes.push_back(send<std::string>(event, "mode"));
    }
    std::vector<std::string> modes;
};

} // namespace

TRIVELA_CLASS(RecordingListener, [](ClassBuilder<RecordingListener>& cls) {
    cls.method<&RecordingListener::activatorReceiveEvent>("activator:receiveEvent:");
});

TEST(Activator, DeliversEventsToTheListenerOfTheirNameInTheModeOfTheMoment) {
    SpringBoardHarness device;
    // Set before launch, since turning the display off and on is later expected to end at the lock
    // screen.
    device.setup.hasPasscode = true;
    device.launch();
    Ref<RecordingListener> listener = alloc<RecordingListener>();
    send<void>(LASharedActivator(), "registerListener:forName:", id(listener), std::string("a.b.listener"));
    EXPECT_EQ(send<id>(LASharedActivator(), "listenerForName:", std::string("a.b.listener")), id(listener));

    LASharedActivator()->sendEventToListener("a.b.listener", "libactivator.statusbar.tap");
    springboardEvents::launch("com.apple.MobileSMS");
    LASharedActivator()->sendEventToListener("a.b.listener", "libactivator.statusbar.tap");
    springboardEvents::turnDisplayOff();
    springboardEvents::turnDisplayOn();
    Ref<LAEvent> event =
        LASharedActivator()->sendEventToListener("a.b.listener", "libactivator.volume.both.press");
    EXPECT_THAT(listener->modes, ElementsAre("springboard", "application", "lockscreen"));
    EXPECT_EQ(event->name(), "libactivator.volume.both.press");
    // Nothing is registered under this name, so no event comes back.
    EXPECT_FALSE(LASharedActivator()->sendEventToListener("a.b.other", "libactivator.statusbar.tap"));
}
