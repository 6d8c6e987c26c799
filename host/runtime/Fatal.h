#pragma once

#include <string>

// A programming error (unknown selector, wrong signature): reported at once, then the process ends,
// as the platform's runtime does.
[[noreturn]] void runtimeFatal(const std::string& message);

// A readable name for a C++ type.
std::string demangledName(const char* mangled);
