#pragma once

#include "host/runtime/ErrorOr.h"

#include <string>

// What a call said on failure, or "" on success: a test compares the message itself, and a failed
// expectation shows it.
template <typename T> std::string errorText(const ErrorOr<T>& result) {
    return result ? std::string() : result.error();
}
