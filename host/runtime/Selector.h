#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// A selector: an interned method name, compared by identity.
class SEL {
public:
    SEL() = default;
    // A call site sending a literal interns it only once: the bytes of a literal can never change, so its
    // address alone names it again, with no text compared. Other texts take the slow path every time.
    SEL(const char* name) {
        const Literal& literal = s_literals[literalSlot(name)];
        m_name = literal.text == name ? literal.name : fromText(name);
    }
    SEL(std::string_view name);
    SEL(const std::string& name) : SEL(std::string_view(name)) {}

    const std::string& name() const;
    // How many arguments a message with this selector takes: one per colon.
    int argumentCount() const;
    explicit operator bool() const { return m_name != nullptr; }
    bool operator==(const SEL& other) const { return m_name == other.m_name; }

    // The interned name's address: equal for equal selectors, for hashing and caches.
    const void* identity() const { return m_name; }

private:
    friend struct std::hash<SEL>;
    struct Literal {
        const char* text = nullptr;
        const std::string* name = nullptr;
    };
    static constexpr int literalSlotBits = 12;
    static std::size_t literalSlot(const char* text) {
        return std::size_t((reinterpret_cast<std::uintptr_t>(text) * 0x9E3779B97F4A7C15ull) >>
                           (64 - literalSlotBits));
    }
    static const std::string* fromText(const char* name);
    // The last literal seen at each slot; a null text names no selector, as the empty slots already say.
    static std::array<Literal, 1 << literalSlotBits> s_literals;

    const std::string* m_name = nullptr;
};

inline std::array<SEL::Literal, 1 << SEL::literalSlotBits> SEL::s_literals{};

template <> struct std::hash<SEL> {
    std::size_t operator()(const SEL& sel) const noexcept { return std::hash<const void*>()(sel.m_name); }
};
