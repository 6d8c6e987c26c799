#pragma once

#include <functional>
#include <string>
#include <string_view>

// A selector: an interned method name, compared by identity.
class SEL {
public:
    SEL() = default;
    // Remembers where each name came from, so that a call site sending a literal interns it only once.
    SEL(const char* name);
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
    const std::string* m_name = nullptr;
};

template <> struct std::hash<SEL> {
    std::size_t operator()(const SEL& sel) const noexcept { return std::hash<const void*>()(sel.m_name); }
};
