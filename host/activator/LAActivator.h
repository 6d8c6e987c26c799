#pragma once

#include "host/runtime/Runtime.h"

#include <map>
#include <string>
#include <vector>

class LAEvent;

// Activator: listeners registered by name, and the events bound to them delivered through the runtime
// (`activator:receiveEvent:`), on the main thread.
class LAActivator : public NSObject {
    TRIVELA_OBJECT(LAActivator, NSObject)
public:
    static Ref<LAActivator> sharedInstance();

    // A second listener under a name replaces the first; listeners are kept for the process's life.
    void registerListenerForName(const id& listener, const std::string& name);
    id listenerForName(const std::string& name) const;

    // Delivers an event to the listener of that name and answers it, or nil when no listener has the
    // name. The mode is the one the device is in now unless given.
    Ref<LAEvent> sendEventToListener(const std::string& listenerName, const std::string& eventName,
                                     const std::string& mode = "");
    // "lockscreen" while the lock screen is up, "application" with an app in front, else "springboard".
    static std::string currentEventMode();

private:
    std::map<std::string, id> m_listeners;
};

// Activator's shared object, as the extension reaches it.
Ref<LAActivator> LASharedActivator();
