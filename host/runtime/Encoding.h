#pragma once

#include "host/runtime/Object.h"

#include <functional>
#include <string>
#include <type_traits>

// Type encodings as the platform's runtime writes them. Structs specialise EncodingOf.
template <class T, class = void> struct EncodingOf {
    static std::string value() {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_void_v<U>)
            return "v";
        else if constexpr (std::is_same_v<U, bool>)
            return "B";
        else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, signed char>)
            return "c";
        else if constexpr (std::is_same_v<U, unsigned char>)
            return "C";
        else if constexpr (std::is_same_v<U, short>)
            return "s";
        else if constexpr (std::is_same_v<U, unsigned short>)
            return "S";
        else if constexpr (std::is_same_v<U, int>)
            return "i";
        else if constexpr (std::is_same_v<U, unsigned>)
            return "I";
        else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>)
            return "q";
        else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>)
            return "Q";
        else if constexpr (std::is_same_v<U, float>)
            return "f";
        else if constexpr (std::is_same_v<U, double>)
            return "d";
        else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
            return "*";
        else if constexpr (std::is_same_v<U, SEL>)
            return ":";
        else if constexpr (std::is_enum_v<U>)
            return EncodingOf<std::underlying_type_t<U>>::value();
        else
            return "@"; // objects and the value types that stand for Foundation objects
    }
};

// Blocks.
template <class Signature> struct EncodingOf<std::function<Signature>> {
    static std::string value() { return "@?"; }
};

template <class R, class... Args> std::string encodeSignature() {
    return EncodingOf<R>::value() + "@:" + (std::string() + ... + EncodingOf<Args>::value());
}

// Whether a registered encoding fits the encoding of the C++ signature. BOOL is "c" in the 32-bit
// encodings that most registrations still use, and "B" in the 64-bit ones; both mean bool here.
bool encodingMatches(const std::string& registered, const std::string& actual);
