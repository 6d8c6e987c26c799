#pragma once

#include "host/runtime/MainThread.h"
#include "host/runtime/Ref.h"
#include "host/runtime/Selector.h"
#include "host/runtime/Types.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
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

    void retain() {
        mainThread::expect("retained");
        ++m_retainCount;
    }
    void release() {
        mainThread::expect("released");
        if (--m_retainCount == 0) [[unlikely]]
            destroy();
    }
    long retainCount() const { return m_retainCount; }
    // Held by one strong reference and no weak one: whoever holds it is the only one who can see it.
    bool isUniquelyReferenced() const {
        return retainCount() == 1 && (!m_weakAnchor || m_weakAnchor.use_count() == 1);
    }
    const std::shared_ptr<WeakAnchor>& weakAnchor();

private:
    friend class Class;
    // Out of line: inlined into a caller that still holds another reference, the deletion makes GCC's
    // -O3 warn of a use after free it cannot rule out, and the last release is the rare path anyway.
    [[gnu::noinline, gnu::cold]] void destroy();
    Class* m_isa = nullptr;
    long m_retainCount = 0;
    std::shared_ptr<WeakAnchor> m_weakAnchor;
};

namespace downcast {

// What dynamic_cast answers depends only on the object's vtable, and a program's casts meet few of them:
// each target type remembers, for the vtables it met last, whether the object is one of its own (at the
// address a static cast gives). One word each, so that a read is never torn. The views of one tree are
// a few dozen classes, which the slots hold at once.
constexpr int seenSlotBits = 5;
template <class T> inline std::atomic<std::uintptr_t> seen[1 << seenSlotBits];

inline std::uintptr_t vtableOf(const NSObject* object) {
    std::uintptr_t vtable;
    std::memcpy(&vtable, static_cast<const void*>(object), sizeof vtable);
    return vtable;
}

template <class T> T* checked(NSObject* object) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, NSObject>) {
        return object;
    } else if constexpr (requires { static_cast<T*>(object); }) {
        if (!object)
            return nullptr;
        constexpr std::uintptr_t isOne = 1; // vtables are aligned, so the low bit is free for the answer
        const std::uintptr_t vtable = vtableOf(object);
        std::atomic<std::uintptr_t>& slot = seen<T>[(vtable * 0x9E3779B97F4A7C15ull) >> (64 - seenSlotBits)];
        const std::uintptr_t known = slot.load(std::memory_order_relaxed);
        if ((known & ~isOne) == vtable)
            return known & isOne ? static_cast<T*>(object) : nullptr;
        T* answer = dynamic_cast<T*>(object);
        if (!answer || answer == static_cast<T*>(object))
            slot.store(vtable | (answer ? isOne : 0), std::memory_order_relaxed);
        return answer;
    } else {
        return dynamic_cast<T*>(object);
    }
}

} // namespace downcast

// A checked downcast: nil when the object is not of that C++ type.
template <class T> Ref<T> cast(const id& object) {
    return Ref<T>(downcast::checked<T>(object.get()));
}
template <class T> T* cast(NSObject* object) {
    return downcast::checked<T>(object);
}
