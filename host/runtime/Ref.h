#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class NSObject;

// A strong reference to a runtime object: the object lives while any Ref holds it.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object) { retain(); }
    Ref(const Ref& other) : m_object(other.m_object) { retain(); }
    Ref(Ref&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_object(other.get()) { retain(); }
    // A temporary of a subclass's Ref (a view's superview, an alloc) hands its reference over.
    template <class U>
    Ref(Ref<U>&& other) noexcept requires std::is_convertible_v<U*, T*> : m_object(other.handOver()) {}
    ~Ref() { release(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    template <class U> bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return m_object == other; }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }

private:
    template <class> friend class Ref;
    T* handOver() noexcept { return std::exchange(m_object, nullptr); }
    void retain() {
        if (m_object)
            m_object->retain();
    }
    void release() {
        if (m_object)
            m_object->release();
    }

    T* m_object = nullptr;
};

using id = Ref<NSObject>;

// What a weak reference points at; the object clears it when it goes away.
struct WeakAnchor {
    NSObject* object = nullptr;
};

// A weak back-reference (superview, target, delegate): reads as nil once the object is gone.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : m_anchor(object ? object->weakAnchor() : nullptr) {}
    Weak(const Ref<T>& object) : Weak(object.get()) {}

    T* get() const { return m_anchor && m_anchor->object ? static_cast<T*>(m_anchor->object) : nullptr; }
    Ref<T> lock() const { return Ref<T>(get()); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<WeakAnchor> m_anchor;
};

template <class T> struct std::hash<Ref<T>> {
    std::size_t operator()(const Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.get()); }
};
