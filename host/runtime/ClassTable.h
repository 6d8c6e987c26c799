#pragma once

#include "host/runtime/Class.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// How a class comes to exist: collected at load time, realized at its first lookup, super first.
struct ClassDefinition {
    std::string name;
    std::string superclassName; // empty for a root class
    Class::Factory factory;
    void (*install)(Class* cls) = nullptr;
    bool (*available)() = nullptr; // nullptr: always; else checked when the class is first looked up
};

// The process's classes by name.
class ClassTable {
public:
    static ClassTable& shared();

    void define(ClassDefinition definition);
    // The class of that name, realized on first use; nullptr when no such class exists here.
    Class* lookup(std::string_view name);
    std::vector<std::string> definedNames() const;

private:
    Class* realize(const ClassDefinition& definition);

    std::vector<ClassDefinition> m_definitions;
    std::vector<Ref<Class>> m_classes; // every realized class and metaclass, kept for the process's life
    // Found by view: a lookup by name makes no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>()(name);
        }
    };
    std::unordered_map<std::string, Class*, NameHash, std::equal_to<>> m_realized;
};

Class* objc_getClass(std::string_view name);
inline Class* NSClassFromString(std::string_view name) {
    return objc_getClass(name);
}
inline Class* object_getClass(const id& object) {
    return object ? object->isa() : nullptr;
}
