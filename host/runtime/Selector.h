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
    // Remembers where each name came from, so that a call site sending a literal interns it only once:
    // the bytes of a literal can never change, so its address alone names it again.
    SEL(const char* name) {
        const TextSlot& slot = s_texts[textSlot(name)];
        if (name && slot.text == name && (slot.literal || std::strcmp(name, slot.name->c_str()) == 0))
            m_name = slot.name;
        else
            m_name = fromText(name);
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
    struct TextSlot {
        const char* text = nullptr;
        const std::string* name = nullptr;
        bool literal = false;
    };
    static std::size_t textSlot(const char* text) {
        return std::size_t((reinterpret_cast<std::uintptr_t>(text) * 0x9E3779B97F4A7C15ull) >> 54);
    }
    static const std::string* fromText(const char* name);
    // The last name made from each address; a text that may change (not a literal) is compared again.
    static std::array<TextSlot, 1024> s_texts;

    const std::string* m_name = nullptr;
};

inline std::array<SEL::TextSlot, 1024> SEL::s_texts{};

template <> struct std::hash<SEL> {
    std::size_t operator()(const SEL& sel) const noexcept { return std::hash<const void*>()(sel.m_name); }
};
