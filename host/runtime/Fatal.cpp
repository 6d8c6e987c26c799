/*
 * Prints a last message and aborts, and demangles C++ type names through the ABI library.
 */
#include "host/runtime/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

void runtimeFatal(const std::string& message) {
    std::fprintf(stderr, "*** Terminating: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string demangledName(const char* mangled) {
    int status = 0;
    // The demangler's buffer comes from malloc, so free releases it, once the returned string has
    // copied it.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}
