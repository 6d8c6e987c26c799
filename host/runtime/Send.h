#pragma once

#include "host/runtime/Class.h"
#include "host/runtime/MainThread.h"
#include "host/runtime/Signature.h"

#include <typeindex>
#include <typeinfo>

// Finds the implementation a message reaches, or ends the process with the platform's message when the
// receiver does not answer the selector or the call's C++ signature is not the implementation's. A message
// sent again to the class that last answered its selector is answered by the selector; then the class's
// cache answers a message already checked; only the first of each kind takes the slow path.
const Method& methodForMessage(const NSObject* receiver, SEL selector, const std::type_info& callSignature);
[[gnu::cold]] Implementation lookUpImplementation(const NSObject* receiver, SEL selector,
                                                  const std::type_info& callSignature);
// The miss, one per call signature: the signature is named here, not set up before every send.
template <class Fn>
[[gnu::cold, gnu::noinline]] Implementation lookUpImplementationFor(const NSObject* receiver, SEL selector) {
    return lookUpImplementation(receiver, selector, typeid(Fn));
}
template <class Fn> inline Implementation implementationForMessage(const NSObject* receiver, SEL selector) {
    mainThread::expect("sent a message");
    const SelectorAnswer& last = selector.lastAnswer();
    if (last.receiverClass == receiver->isa() && last.callSignature == &typeid(Fn)) [[likely]]
        return {last.imp, last.entry};
    return lookUpImplementationFor<Fn>(receiver, selector);
}

template <class R> R nilResult() {
    if constexpr (!std::is_void_v<R>)
        return R{};
}

namespace message {

// Calls the implementation a message reaches; the caller holds the receiver for the call.
template <class R, class... Args>
[[gnu::always_inline]] inline R deliver(NSObject* self, SEL selector, Args&&... args) {
    static_assert(!std::is_pointer_v<R> || !signature::isObjectPointer<R>(),
                  "receive objects as Ref<T>: a raw pointer could outlive its last owner");
    using Fn = Normal<R> (*)(id, SEL, Normal<Args>...);
    using Entry = Normal<R> (*)(IMP, NSObject*, SEL, Normal<Args>...);
    const Implementation implementation = implementationForMessage<Fn>(self, selector);
    auto entry = reinterpret_cast<Entry>(implementation.entry);
    if constexpr (std::is_void_v<R>)
        entry(implementation.imp, self, selector, toNormal(std::forward<Args>(args))...);
    else
        return fromNormal<R>(
            entry(implementation.imp, self, selector, toNormal(std::forward<Args>(args))...));
}

// A named receiver's reference for the call. As a plain pointer, released inline even on the unwinding
// path, it stays in a register; a copied id was spilled to the stack at every send.
struct Retained {
    [[gnu::always_inline]] explicit Retained(NSObject* object) : object(object) { object->retain(); }
    Retained(const Retained&) = delete;
    Retained& operator=(const Retained&) = delete;
    [[gnu::always_inline]] ~Retained() { object->release(); }
    NSObject* const object;
};

} // namespace message

// Sends a message: send<R>(receiver, "selector:", args...). A nil receiver answers zero, nil or NO.
// The send holds a reference to the receiver for the call, so that the receiver outlives it even when the
// callee drops every other one (a view leaving the superview that held it). A temporary receiver's
// reference is taken over; a named one is retained for the call, since the callee may reach the very
// reference the caller named (a member, a global, an element of a list).
template <class R = void, class... Args>
[[gnu::always_inline]] inline R send(id&& receiver, SEL selector, Args&&... args) {
    const id held = std::move(receiver);
    if (!held) [[unlikely]]
        return nilResult<R>();
    return message::deliver<R>(held.get(), selector, std::forward<Args>(args)...);
}
template <class R = void, class... Args>
[[gnu::always_inline]] inline R send(const id& receiver, SEL selector, Args&&... args) {
    if (!receiver) [[unlikely]]
        return nilResult<R>();
    // Before the retain, whose own check would name the retain instead of the send.
    mainThread::expect("sent a message");
    const message::Retained held(receiver.get());
    return message::deliver<R>(held.object, selector, std::forward<Args>(args)...);
}

// Calls one implementation directly (a hook's previous implementation), nil-safe like send.
template <class R, class... P, class... Args>
R callImplementation(R (*imp)(id, SEL, P...), const id& receiver, SEL selector, Args&&... args) {
    if (!imp)
        return nilResult<R>();
    return imp(receiver, selector, std::forward<Args>(args)...);
}

// Target-action: a selector without a colon takes no argument, one with a colon takes the sender.
void sendAction(const id& target, SEL action, const id& sender);
