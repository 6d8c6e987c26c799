/*
 * Swaps the implementation behind a selector and returns the old one, which the hook can call on
 * to.
 */
#include "host/runtime/Hook.h"

#include "host/runtime/LogSink.h"

IMP hookMessage(Class* cls, SEL selector, const Method& replacement) {
    const Method* existing = cls ? cls->lookup(selector) : nullptr;
    if (!existing) {
        // The hooking platform's way: a complaint in the system log, and no previous implementation.
        logSink::write("MS:Error: message not found [" + (cls ? cls->name() : "nil") + " " + selector.name() +
                       "]");
        return nullptr;
    }
    // The caller casts the returned IMP to the replacement's function type, so differing
    // signatures would make that call undefined.
    if (existing->signature != replacement.signature)
        runtimeFatal("MSHookMessageEx: the hook of [" + cls->name() + " " + selector.name() +
                     "] does not have the signature of the method it replaces");
    if (cls->ownMethod(selector))
        return cls->replaceImplementation(selector, replacement.implementation());
    IMP inherited = existing->imp;
    // Keeps the registered encoding but takes imp and entry from the replacement; the superclass's
    // own method stays untouched.
    cls->addMethod({selector, existing->types, existing->signature, replacement.imp, replacement.entry});
    return inherited;
}
