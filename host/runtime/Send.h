#pragma once

#include "host/runtime/Class.h"
#include "host/runtime/MainThread.h"
#include "host/runtime/Signature.h"

#include <typeindex>
#include <typeinfo>

// Finds the implementation a message reaches, or ends the process with the platform's message when the
// receiver does not answer the selector or the call's C++ signature is not the implementation's. The
// class's cache answers a message already checked; only the first of each kind takes the slow path.
const Method& methodForMessage(const id& receiver, SEL selector, const std::type_info& callSignature);
inline IMP implementationForMessage(const id& receiver, SEL selector, const std::type_info& callSignature) {
    mainThread::expect("sent a message");
    const Class* cls = receiver->isa();
    IMP imp = cls ? cls->cachedImplementation(selector, callSignature) : nullptr;
    return imp ? imp : methodForMessage(receiver, selector, callSignature).imp;
}

template <class R> R nilResult() {
    if constexpr (!std::is_void_v<R>)
        return R{};
}

// Sends a message: send<R>(receiver, "selector:", args...). A nil receiver answers zero, nil or NO.
template <class R = void, class... Args> R send(const id& receiver, SEL selector, Args&&... args) {
    static_assert(!std::is_pointer_v<R> || !signature::isObjectPointer<R>(),
                  "receive objects as Ref<T>: a raw pointer could outlive its last owner");
    using Fn = Normal<R> (*)(id, SEL, Normal<Args>...);
    if (!receiver)
        return nilResult<R>();
    auto imp = reinterpret_cast<Fn>(implementationForMessage(receiver, selector, typeid(Fn)));
    if constexpr (std::is_void_v<R>)
        imp(receiver, selector, toNormal(std::forward<Args>(args))...);
    else
        return fromNormal<R>(imp(receiver, selector, toNormal(std::forward<Args>(args))...));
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
