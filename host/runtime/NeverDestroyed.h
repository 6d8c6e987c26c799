#pragma once

#include <new>
#include <utility>

// A process-wide object made on first use and never destroyed: the extension's globals are released
// during the process's exit, after function-local statics made later than the extension's load, and may
// still reach it. Declared as a function-local static, so it is made once, thread-safely.
template <typename T> class NeverDestroyed {
public:
    template <typename... Arguments> explicit NeverDestroyed(Arguments&&... arguments) {
        new (m_storage) T(std::forward<Arguments>(arguments)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }
    operator T&() { return get(); }
    T* operator->() { return &get(); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};
