/*
 * Keeps listeners in a map by name and delivers events to them as runtime messages. Sending looks
 * the name up, builds an event with the given mode or the current one, and hands that same event
 * back once the listener has returned.
 */
#include "host/activator/LAActivator.h"

#include "host/activator/LAEvent.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBWorkspace.h"

TRIVELA_CLASS(LAActivator, [](ClassBuilder<LAActivator>& cls) {
    cls.classMethod<&LAActivator::sharedInstance>("sharedInstance");
    cls.method<&LAActivator::registerListenerForName>("registerListener:forName:");
    cls.method<&LAActivator::listenerForName>("listenerForName:");
});

Ref<LAActivator> LAActivator::sharedInstance() {
    static Ref<LAActivator> shared = alloc<LAActivator>();
    return shared;
}

Ref<LAActivator> LASharedActivator() {
    return LAActivator::sharedInstance();
}

void LAActivator::registerListenerForName(const id& listener, const std::string& name) {
    // A nil listener or an empty name is ignored, so a registration can be replaced but not
    // removed this way.
    if (!listener || name.empty())
        return;
    m_listeners[name] = listener;
}

id LAActivator::listenerForName(const std::string& name) const {
    auto found = m_listeners.find(name);
    return found == m_listeners.end() ? id() : found->second;
}

Ref<LAEvent> LAActivator::sendEventToListener(const std::string& listenerName, const std::string& eventName,
                                              const std::string& mode) {
    id listener = listenerForName(listenerName);
    if (!listener)
        return nullptr;
    Ref<LAEvent> event = LAEvent::eventWithNameMode(eventName, mode.empty() ? currentEventMode() : mode);
    send<void>(listener, "activator:receiveEvent:", id(this), id(event));
    return event;
}

std::string LAActivator::currentEventMode() {
    // The lock is tested first, so a locked device with an app in front still answers
    // "lockscreen".
    if (SBLockScreenManager::sharedInstance()->isUILocked())
        return "lockscreen";
    if (SBWorkspace::shared().frontApplication())
        return "application";
    return "springboard";
}
