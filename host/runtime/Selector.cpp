#include "host/runtime/Selector.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>()(name);
    }
};

// Looked up by view, so that a name already interned costs no string.
const std::string* intern(std::string_view name) {
    // Never destroyed: messages are still sent while the process's globals go away at exit.
    static NeverDestroyed<std::unordered_set<std::string, NameHash, std::equal_to<>>> tableStorage;
    std::unordered_set<std::string, NameHash, std::equal_to<>>& table = tableStorage;
    auto found = table.find(name);
    if (found == table.end())
        found = table.emplace(name).first;
    return &*found;
}

} // namespace

SEL::SEL(std::string_view name) : m_name(intern(name)) {}

// Each call site passes the same literal at the same address, so the last selector made from an address is
// kept; the text is compared again, so a buffer reused for another name is never mistaken for it.
SEL::SEL(const char* name) {
    if (!name)
        return;
    struct Recent {
        const char* text = nullptr;
        const std::string* name = nullptr;
    };
    static std::array<Recent, 1024> recent;
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % recent.size()];
    if (slot.text == name && std::strcmp(name, slot.name->c_str()) == 0) {
        m_name = slot.name;
        return;
    }
    m_name = intern(name);
    slot = {name, m_name};
}

const std::string& SEL::name() const {
    static const std::string none = "(null)";
    return m_name ? *m_name : none;
}

int SEL::argumentCount() const {
    return static_cast<int>(std::count(name().begin(), name().end(), ':'));
}
