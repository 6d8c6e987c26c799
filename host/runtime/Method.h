#pragma once

#include "host/runtime/Selector.h"

#include <string>
#include <typeindex>

// An implementation as stored: a C function taking (id self, SEL _cmd, args...), type-erased.
using IMP = void (*)();

struct Method {
    SEL name;
    std::string types;         // the type encoding, e.g. "v@:@"
    std::type_index signature; // the C++ function type the implementation really has
    IMP imp;
};
