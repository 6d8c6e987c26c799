#pragma once

#include "host/runtime/Class.h"
#include "host/runtime/Encoding.h"
#include "host/runtime/Fatal.h"
#include "host/runtime/Registration.h"

// The hooking platform's and the object runtime's calls, as the extension makes them. Implementations
// take the normal signature (id self, SEL _cmd, args...).

template <class... A> constexpr bool allNormal() {
    return (std::is_same_v<A, Normal<A>> && ...);
}

// Adds a method with its type encoding; NO when the class already has one of its own. An encoding that
// does not fit the C++ signature is a programming error.
template <class R, class... A>
BOOL class_addMethod(Class* cls, SEL selector, R (*imp)(id, SEL, A...), const char* types) {
    static_assert(allNormal<R, A...>(), "added methods take objects as id");
    if (!cls)
        return NO;
    Method method = makeMethod(selector, imp);
    if (!encodingMatches(types, method.types))
        runtimeFatal(std::string("class_addMethod: encoding \"") + types + "\" of " + selector.name() +
                     " does not fit its implementation \"" + method.types + "\"");
    method.types = types;
    return cls->addMethod(method);
}

// Replaces a method and hands back the one it replaced. A method the class only inherits is overridden
// in the class itself, and the inherited implementation is handed back.
IMP hookMessage(Class* cls, SEL selector, const Method& replacement);

template <class R, class... A>
void MSHookMessageEx(Class* cls, SEL selector, R (*replacement)(id, SEL, A...),
                     R (**previous)(id, SEL, A...)) {
    static_assert(allNormal<R, A...>(), "hooks take objects as id");
    IMP old = hookMessage(cls, selector, makeMethod(selector, replacement));
    if (previous)
        *previous = reinterpret_cast<R (*)(id, SEL, A...)>(old);
}

inline const Method* class_getInstanceMethod(Class* cls, SEL selector) {
    return cls ? cls->lookup(selector) : nullptr;
}
