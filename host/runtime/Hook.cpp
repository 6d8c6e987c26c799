#include "host/runtime/Hook.h"

#include <cstdio>

IMP hookMessage(Class* cls, SEL selector, const Method& replacement) {
    const Method* existing = cls ? cls->lookup(selector) : nullptr;
    if (!existing) {
        // The hooking platform's way: a complaint, and no previous implementation.
        std::string className = cls ? cls->name() : "nil";
        std::fprintf(stderr, "MS:Error: message not found [%s %s]\n", className.c_str(),
                     selector.name().c_str());
        return nullptr;
    }
    if (existing->signature != replacement.signature)
        runtimeFatal("MSHookMessageEx: the hook of [" + cls->name() + " " + selector.name() +
                     "] does not have the signature of the method it replaces");
    if (cls->ownMethod(selector))
        return cls->replaceImplementation(selector, replacement.imp);
    IMP inherited = existing->imp;
    cls->addMethod({selector, existing->types, existing->signature, replacement.imp});
    return inherited;
}
