#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

class Class;

// The last class a message with a selector reached, with the call's C++ signature and the implementation
// that answered (its IMP and the entry a send calls): most selectors are sent to one class at a time, and a
// message sent again to that class is answered by its selector, with no probe of the class's cache.
struct SelectorAnswer {
    const Class* receiverClass = nullptr;
    const std::type_info* callSignature = nullptr;
    void (*imp)() = nullptr;
    void (*entry)() = nullptr;
};

// What a selector names: an interned text, or none for the nil selector; its colons, counted once; and
// the last answer.
struct SelectorName {
    const std::string* text = nullptr;
    int argumentCount = 0;
    SelectorAnswer lastAnswer;
};

// A selector: an interned method name, compared by identity.
class SEL {
public:
    SEL() = default;
    // A call site sending a literal interns it only once: the bytes of a literal can never change, so its
    // address alone names it again, with no text compared. Other texts take the slow path every time.
    // (A literal's address is never null, so that test costs a literal nothing.)
    SEL(const char* name) {
        const Literal& literal = s_literals[literalSlot(name)];
        if (literal.text == name && name) [[likely]]
            m_name = literal.name;
        else
            m_name = fromText(name);
    }
    SEL(std::string_view name);
    SEL(const std::string& name) : SEL(std::string_view(name)) {}

    const std::string& name() const;
    const SelectorAnswer& lastAnswer() const { return m_name->lastAnswer; }
    void remember(const SelectorAnswer& answer) const { m_name->lastAnswer = answer; }
    void forgetLastAnswer() const { remember({}); }
    // Every selector forgets a class that goes away, so that another made at its address is not taken for it.
    static void forgetAnswersOf(const Class* cls);
    // How many arguments a message with this selector takes: one per colon.
    int argumentCount() const { return m_name->argumentCount; }
    explicit operator bool() const { return m_name->text != nullptr; }
    bool operator==(const SEL& other) const { return m_name == other.m_name; }

    // The interned name's address: equal for equal selectors, for hashing and caches.
    const void* identity() const { return m_name; }

private:
    friend struct std::hash<SEL>;
    struct Literal {
        const char* text = nullptr;
        SelectorName* name = nullptr;
    };
    static constexpr int literalSlotBits = 12;
    static std::size_t literalSlot(const char* text) {
        return std::size_t((reinterpret_cast<std::uintptr_t>(text) * 0x9E3779B97F4A7C15ull) >>
                           (64 - literalSlotBits));
    }
    [[gnu::cold]] static SelectorName* fromText(const char* name);
    // The last literal seen at each slot; a null text names no selector, as the empty slots already say.
    static std::array<Literal, 1 << literalSlotBits> s_literals;
    // The nil selector's: one for the process, defined with the runtime, so that every nil is equal.
    static SelectorName s_nil;

    SelectorName* m_name = &s_nil;
};

inline std::array<SEL::Literal, 1 << SEL::literalSlotBits> SEL::s_literals{};

template <> struct std::hash<SEL> {
    std::size_t operator()(const SEL& sel) const noexcept { return std::hash<const void*>()(sel.m_name); }
};
