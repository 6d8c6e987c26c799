/*
 * Keeps one list of observations and delivers each post by walking it synchronously. A post wraps
 * its name and object in a notification, copies the matching observations, then sends each living
 * observer its selector with that notification. The list holds weak references, so registering
 * keeps neither the observer nor the object alive.
 */
#include "host/foundation/NSNotificationCenter.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>

Ref<NSNotification> NSNotification::notificationWithName(const std::string& name, const id& object) {
    Ref<NSNotification> notification = alloc<NSNotification>();
    notification->m_name = name;
    notification->m_object = object;
    return notification;
}

TRIVELA_CLASS(NSNotification, [](ClassBuilder<NSNotification>& cls) {
    cls.method<&NSNotification::name>("name");
    cls.method<&NSNotification::object>("object");
});

// Process-wide and never destroyed, like the other host singletons: observers that the extension's globals
// hold are removed during the process's exit, after function-local statics would be gone.
Ref<NSNotificationCenter> NSNotificationCenter::defaultCenter() {
    static NeverDestroyed<Ref<NSNotificationCenter>> center(alloc<NSNotificationCenter>());
    return center;
}

void NSNotificationCenter::addObserver(const id& observer, SEL selector, const std::string& name,
                                       const id& object) {
    if (!observer)
        return;
    // Whether the object was nil is recorded now, so that matching any object never depends on
    // what the weak reference holds later. Nothing looks for duplicates: an observer added twice
    // for the same name is told twice per post.
    m_observations.push_back({observer.get(), selector, name, object.get(), !object});
}

void NSNotificationCenter::removeObserver(const id& observer) {
    // Drops every observation of this observer, whatever its name, selector or object.
    std::erase_if(m_observations, [&](const Observation& o) { return o.observer.get() == observer.get(); });
}

void NSNotificationCenter::postNotificationName(const std::string& name, const id& object) {
    Ref<NSNotification> notification = NSNotification::notificationWithName(name, object);
    // Observers may add or remove observations while being told; tell those present at the post.
    std::vector<Observation> matching;
    for (const Observation& o : m_observations) {
        bool nameMatches = o.name.empty() || o.name == name;
        bool objectMatches = o.anyObject || o.object.get() == object.get();
        if (nameMatches && objectMatches)
            matching.push_back(o);
    }
    // Works from the copy, so an observer removed by an earlier one during this post is still told
    // if it is alive, and one added meanwhile waits for the next post. The locked reference keeps
    // the observer alive until its action returns.
    for (const Observation& o : matching) {
        if (id observer = o.observer.lock())
            sendAction(observer, o.selector, notification);
    }
}

TRIVELA_CLASS(NSNotificationCenter, [](ClassBuilder<NSNotificationCenter>& cls) {
    cls.classMethod<&NSNotificationCenter::defaultCenter>("defaultCenter");
    cls.method<&NSNotificationCenter::addObserver>("addObserver:selector:name:object:");
    cls.method<&NSNotificationCenter::removeObserver>("removeObserver:");
    cls.method<&NSNotificationCenter::postNotificationName>("postNotificationName:object:");
});
