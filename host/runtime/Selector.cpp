#include "host/runtime/Selector.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <link.h>
#include <unordered_map>

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>()(name);
    }
};

using SelectorNames = std::unordered_map<std::string, SelectorName, NameHash, std::equal_to<>>;

SelectorNames& selectorNames() {
    // Never destroyed: messages are still sent while the process's globals go away at exit.
    static NeverDestroyed<SelectorNames> names;
    return names;
}

// Looked up by view, so that a name already interned costs no string.
SelectorName* intern(std::string_view text) {
    SelectorNames& names = selectorNames();
    auto found = names.find(text);
    if (found == names.end()) {
        found = names.emplace(text, SelectorName{}).first;
        found->second.text = &found->first;
        found->second.argumentCount = static_cast<int>(std::count(text.begin(), text.end(), ':'));
    }
    return &found->second;
}

} // namespace

constinit SelectorName SEL::s_nil{};

SEL::SEL(std::string_view name) : m_name(intern(name)) {}

void SEL::forgetAnswersOf(const Class* cls) {
    auto forget = [cls](SelectorName& name) {
        if (name.lastAnswer.receiverClass == cls)
            name.lastAnswer = {};
    };
    forget(s_nil);
    for (auto& [text, name] : selectorNames())
        forget(name);
}

namespace {

// A string literal lies in a segment of a loaded program or library that is never written.
bool inReadOnlySegment(const char* text) {
    struct Search {
        std::uintptr_t address;
        bool found = false;
    } search{reinterpret_cast<std::uintptr_t>(text)};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && !(segment.p_flags & PF_W) && search->address >= start &&
                    search->address - start < segment.p_memsz)
                    search->found = true;
            }
            return search->found ? 1 : 0;
        },
        &search);
    return search.found;
}

// Every literal seen, by address: it fills the slot of the fast table again when another literal took it.
// Libraries are never unloaded here, so a literal's address stays its own for the life of the process.
std::unordered_map<const char*, SelectorName*>& knownLiterals() {
    static NeverDestroyed<std::unordered_map<const char*, SelectorName*>> literals;
    return literals;
}

} // namespace

SelectorName* SEL::fromText(const char* name) {
    if (!name)
        return &s_nil;
    const std::size_t slot = literalSlot(name);
    if (auto known = knownLiterals().find(name); known != knownLiterals().end()) {
        s_literals[slot] = {name, known->second};
        return known->second;
    }
    // The last text at each slot found to lie in memory that is written: spared the search of the segments
    // when it comes again.
    static std::array<const char*, 1 << literalSlotBits> writableTexts{};
    SelectorName* interned = intern(name);
    if (writableTexts[slot] == name)
        return interned;
    if (inReadOnlySegment(name)) {
        knownLiterals().emplace(name, interned);
        s_literals[slot] = {name, interned};
    } else {
        writableTexts[slot] = name;
    }
    return interned;
}

const std::string& SEL::name() const {
    static const std::string none = "(null)";
    return m_name->text ? *m_name->text : none;
}
