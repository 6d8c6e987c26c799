#pragma once

#include "host/runtime/MainThread.h"
#include "host/runtime/Ref.h"
#include "host/runtime/Selector.h"
#include "host/runtime/Types.h"

#include <memory>

class Class;

// The root of every object that receives messages: a class pointer and an intrusive reference count.
class NSObject {
public:
    static constexpr const char* className = "NSObject";
    static Class* staticClass();

    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject();

    Class* isa() const { return m_isa; }
    bool isKindOfClass(const Class* cls) const;
    bool respondsToSelector(SEL selector) const;

    // Retains and releases are counted in words of their own: a message retains its receiver and releases
    // it right after, and one word changed twice in a row makes each change wait for the one before it.
    void retain() {
        mainThread::expect("retained");
        ++m_retains;
    }
    void release() {
        mainThread::expect("released");
        if (++m_releases == m_retains)
            delete this;
    }
    long retainCount() const { return static_cast<long>(m_retains - m_releases); }
    // Held by one strong reference and no weak one: whoever holds it is the only one who can see it.
    bool isUniquelyReferenced() const {
        return retainCount() == 1 && (!m_weakAnchor || m_weakAnchor.use_count() == 1);
    }
    const std::shared_ptr<WeakAnchor>& weakAnchor();

private:
    friend class Class;
    Class* m_isa = nullptr;
    unsigned long m_retains = 0;
    unsigned long m_releases = 0;
    std::shared_ptr<WeakAnchor> m_weakAnchor;
};

// A checked downcast: nil when the object is not of that C++ type.
template <class T> Ref<T> cast(const id& object) {
    return Ref<T>(dynamic_cast<T*>(object.get()));
}
template <class T> T* cast(NSObject* object) {
    return dynamic_cast<T*>(object);
}
