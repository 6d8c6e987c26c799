/*
 * Makes the factory and both getters callable by selector; an event's name and mode are set once,
 * as it is created.
 */
#include "host/activator/LAEvent.h"

TRIVELA_CLASS(LAEvent, [](ClassBuilder<LAEvent>& cls) {
    cls.classMethod<&LAEvent::eventWithNameMode>("eventWithName:mode:");
    cls.method<&LAEvent::name>("name");
    cls.method<&LAEvent::mode>("mode");
});

Ref<LAEvent> LAEvent::eventWithNameMode(const std::string& name, const std::string& mode) {
    Ref<LAEvent> event = alloc<LAEvent>();
    event->m_name = name;
    event->m_mode = mode;
    return event;
}
