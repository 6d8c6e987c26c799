#pragma once

#include "host/runtime/Selector.h"

#include <string>
#include <typeindex>

// An implementation as stored and handed out: a C function taking (id self, SEL _cmd, args...), type-erased.
using IMP = void (*)();

// What a send calls to reach an implementation: a function taking (IMP, NSObject* self, SEL _cmd, args...),
// type-erased. The sender holds the receiver for the call, so self arrives borrowed, in a register, with no
// reference counted for it; a registered C++ method's entry calls it at once, any other's calls the IMP.
using MessageEntry = void (*)();

struct Implementation {
    IMP imp = nullptr;
    MessageEntry entry = nullptr;
};

struct Method {
    SEL name;
    std::string types;         // the type encoding, e.g. "v@:@"
    std::type_index signature; // the C++ function type the implementation really has
    IMP imp;
    MessageEntry entry;

    Implementation implementation() const { return {imp, entry}; }
};
