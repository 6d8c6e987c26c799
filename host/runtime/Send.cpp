/*
 * Resolves a message when the selector's last answer does not fit. The receiver's class cache is
 * asked first, then the class's methods, and a method found there must match the call's C++
 * signature before it is cached. Whatever answered is stored in the selector, where the next send
 * looks first.
 */
#include "host/runtime/Send.h"

#include "host/runtime/Fatal.h"

#include <cstdio>

namespace {

// Gives a form such as -[Foo bar:] for an instance and +[Foo bar:] for a class. The receiver must
// have a class, which methodForMessage checks first.
std::string describeMessage(const NSObject* receiver, SEL selector) {
    Class* cls = receiver->isa();
    char prefix = cls->isMetaclass() ? '+' : '-';
    return std::string(1, prefix) + "[" + cls->name() + " " + selector.name() + "]";
}

} // namespace

const Method& methodForMessage(const NSObject* receiver, SEL selector, const std::type_info& callSignature) {
    Class* cls = receiver->isa();
    if (!cls)
        runtimeFatal("message " + selector.name() + " sent to an object without a class");
    const Method* method = cls->lookup(selector);
    if (!method) {
        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<const void*>(receiver));
        runtimeFatal(describeMessage(receiver, selector) + ": unrecognized selector sent to " +
                     (cls->isMetaclass() ? "class " : "instance ") + address);
    }
    // deliver casts the entry to the call's own types, so a mismatch has to stop here, before the
    // method is cached.
    if (method->signature != std::type_index(callSignature))
        runtimeFatal(describeMessage(receiver, selector) + ": sent as " +
                     demangledName(callSignature.name()) + " but implemented as " +
                     demangledName(method->signature.name()) + " (\"" + method->types + "\")");
    cls->cacheMethod(selector, *method, callSignature);
    return *method;
}

Implementation lookUpImplementation(const NSObject* receiver, SEL selector,
                                    const std::type_info& callSignature) {
    const Class* cls = receiver->isa();
    // A receiver without a class gets an empty implementation, so that methodForMessage reports
    // it.
    Implementation implementation =
        cls ? cls->cachedImplementation(selector, callSignature) : Implementation{};
    if (!implementation.entry)
        implementation = methodForMessage(receiver, selector, callSignature).implementation();
    selector.remember({cls, &callSignature, implementation.imp, implementation.entry});
    return implementation;
}

void sendAction(const id& target, SEL action, const id& sender) {
    if (action.argumentCount() == 0)
        send<void>(target, action);
    else
        send<void>(target, action, sender);
}
