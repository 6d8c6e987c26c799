#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

// What a run-loop event runs: any callable, moved in and kept in place when it is small. std::function
// keeps in place only what is trivially copyable, so every lambda that holds a reference would cost an
// allocation per event; the animation machinery schedules several events per frame.
class EventCallback {
public:
    EventCallback() = default;
    EventCallback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, EventCallback> && std::is_invocable_r_v<void, std::decay_t<F>&>)
        EventCallback(F&& callable) {
        using Callable = std::decay_t<F>;
        // An empty std::function or a null function pointer makes an empty callback.
        if constexpr (std::is_same_v<Callable, std::function<void()>> ||
                      (std::is_pointer_v<Callable> && !std::is_function_v<std::remove_reference_t<F>>))
            if (!callable)
                return;
        if constexpr (fitsInPlace<Callable>()) {
            ::new (m_storage) Callable(std::forward<F>(callable));
            m_ops = &inPlaceOps<Callable>;
        } else {
            *reinterpret_cast<Callable**>(m_storage) = new Callable(std::forward<F>(callable));
            m_ops = &onHeapOps<Callable>;
        }
    }
    EventCallback(EventCallback&& other) noexcept { take(other); }
    EventCallback& operator=(EventCallback&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    EventCallback(const EventCallback&) = delete;
    EventCallback& operator=(const EventCallback&) = delete;
    ~EventCallback() { reset(); }

    explicit operator bool() const { return m_ops != nullptr; }
    void operator()() { m_ops->invoke(m_storage); }

private:
    static constexpr std::size_t capacity = 48;

    struct Ops {
        void (*invoke)(void* storage);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <class Callable> static constexpr bool fitsInPlace() {
        return sizeof(Callable) <= capacity && alignof(Callable) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Callable>;
    }

    template <class Callable> static Callable& inPlace(void* storage) {
        return *std::launder(reinterpret_cast<Callable*>(storage));
    }
    template <class Callable>
    static constexpr Ops inPlaceOps = {
        [](void* storage) { inPlace<Callable>(storage)(); },
        [](void* from, void* to) noexcept {
            ::new (to) Callable(std::move(inPlace<Callable>(from)));
            inPlace<Callable>(from).~Callable();
        },
        [](void* storage) noexcept { inPlace<Callable>(storage).~Callable(); },
    };

    template <class Callable> static Callable*& onHeap(void* storage) {
        return *reinterpret_cast<Callable**>(storage);
    }
    template <class Callable>
    static constexpr Ops onHeapOps = {
        [](void* storage) { (*onHeap<Callable>(storage))(); },
        [](void* from, void* to) noexcept { onHeap<Callable>(to) = onHeap<Callable>(from); },
        [](void* storage) noexcept { delete onHeap<Callable>(storage); },
    };

    void take(EventCallback& other) noexcept {
        if (!other.m_ops)
            return;
        other.m_ops->move(other.m_storage, m_storage);
        m_ops = std::exchange(other.m_ops, nullptr);
    }
    // Leaves this empty before the callable's destructor runs, which may itself schedule or cancel.
    void reset() noexcept {
        if (const Ops* ops = std::exchange(m_ops, nullptr))
            ops->destroy(m_storage);
    }

    alignas(std::max_align_t) unsigned char m_storage[capacity];
    const Ops* m_ops = nullptr;
};
