#pragma once

#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

class NSNotification : public NSObject {
    TRIVELA_OBJECT(NSNotification, NSObject)
public:
    static Ref<NSNotification> notificationWithName(const std::string& name, const id& object);
    const std::string& name() const { return m_name; }
    id object() const { return m_object; }

private:
    std::string m_name;
    id m_object;
};

// Delivers notifications at once, on the posting thread, to every matching observer in the order
// they were added. Observers are held weakly: one that went away is skipped.
class NSNotificationCenter : public NSObject {
    TRIVELA_OBJECT(NSNotificationCenter, NSObject)
public:
    static Ref<NSNotificationCenter> defaultCenter();

    // An empty name or a nil object matches every notification.
    void addObserver(const id& observer, SEL selector, const std::string& name, const id& object);
    void removeObserver(const id& observer);
    void postNotificationName(const std::string& name, const id& object);

private:
    struct Observation {
        Weak<NSObject> observer;
        SEL selector;
        std::string name;
        Weak<NSObject> object;
        bool anyObject;
    };
    std::vector<Observation> m_observations;
};
