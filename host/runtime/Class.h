#pragma once

#include "host/runtime/Method.h"
#include "host/runtime/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// A class object. Instance methods live in the class, class methods in its metaclass, which is the
// class object's own isa; the root metaclass inherits from the root class, as on the device.
class Class : public NSObject {
public:
    using Factory = NSObject* (*)();

    Class(std::string name, Class* superclass, Factory factory, bool isMetaclass);
    ~Class() override;

    const std::string& name() const { return m_name; }
    Class* superclass() const { return m_superclass; }
    Class* metaclass() const { return isa(); }
    bool isMetaclass() const { return m_isMetaclass; }
    bool isSubclassOf(const Class* other) const;

    // The method this class answers to, its own or inherited; nullptr when none. Remembered, since
    // respondsToSelector: asks the same few questions again and again, and a "no" walks the whole chain.
    const Method* lookup(SEL selector) const;
    const Method* ownMethod(SEL selector) const;
    // Adds a method of this class's own; false when it already has one under that selector.
    bool addMethod(const Method& method);
    // Replaces the implementation of a method of this class's own and answers the previous one.
    IMP replaceImplementation(SEL selector, Implementation implementation);

    // The implementation a message reaches when it was sent to this class before with the same C++
    // signature; none (a null entry) sends the caller down the slow path, which checks and then remembers
    // (cacheMethod).
    Implementation cachedImplementation(SEL selector, const std::type_info& callSignature) const {
        const CacheEntry& entry = m_cache[cacheSlot(selector)];
        return entry.selector == selector.identity() && entry.callSignature == &callSignature
                   ? entry.implementation
                   : Implementation{};
    }
    void cacheMethod(SEL selector, const Method& method, const std::type_info& callSignature) const;

    // A new instance with retain count 0, or nil for a class that cannot be instantiated.
    id createInstance();

    // Only the class table pairs a class with its metaclass.
    class MetaclassKey {
        friend class ClassTable;
        MetaclassKey() = default;
    };
    void setMetaclass(Class* metaclass, MetaclassKey) { m_isa = metaclass; }

private:
    struct CacheEntry {
        const void* selector = nullptr;
        Implementation implementation;
        const std::type_info* callSignature = nullptr;
    };
    struct LookupEntry {
        const void* selector = nullptr;
        const Method* method = nullptr;
    };
    static constexpr std::size_t cacheSize = 64;
    static constexpr std::size_t lookupCacheSize = 32;
    static std::size_t cacheSlot(SEL selector) {
        return (reinterpret_cast<std::uintptr_t>(selector.identity()) >> 4) % cacheSize;
    }
    const Method* findMethod(SEL selector) const;
    // A method added or hooked here changes what messages to this class and to every class inheriting
    // from it reach, so their caches start again; nothing on the fast path checks for it.
    void emptyCachesHereAndBelow();

    std::string m_name;
    Class* m_superclass;
    Factory m_factory;
    bool m_isMetaclass;
    std::unordered_map<SEL, Method> m_methods;
    std::vector<Class*> m_subclasses; // those realized, which leave this list when destroyed
    mutable bool m_cacheInUse = false;
    mutable std::array<CacheEntry, cacheSize> m_cache{};
    // Made at the first lookup: most metaclasses are never asked.
    mutable std::unique_ptr<std::array<LookupEntry, lookupCacheSize>> m_lookups;
};
