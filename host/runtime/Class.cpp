/*
 * Finds the method a selector reaches by walking from a class up through its superclasses, and
 * remembers the answers in two small tables per class, one for lookups and one for calls with a
 * checked signature. Adding or replacing a method empties these tables in the class and everything
 * below it, reached through the list of direct subclasses each class keeps.
 */
#include "host/runtime/Class.h"

Class::Class(std::string name, Class* superclass, Factory factory, bool isMetaclass)
    : m_name(std::move(name)), m_superclass(superclass), m_factory(factory), m_isMetaclass(isMetaclass) {
    if (m_superclass)
        m_superclass->m_subclasses.push_back(this);
}

Class::~Class() {
    SEL::forgetAnswersOf(this);
    if (m_superclass)
        std::erase(m_superclass->m_subclasses, this);
}

bool Class::isSubclassOf(const Class* other) const {
    for (const Class* cls = this; cls; cls = cls->m_superclass) {
        if (cls == other)
            return true;
    }
    return false;
}

const Method* Class::ownMethod(SEL selector) const {
    auto found = m_methods.find(selector);
    return found == m_methods.end() ? nullptr : &found->second;
}

const Method* Class::lookup(SEL selector) const {
    if (!m_lookups)
        m_lookups = std::make_unique<std::array<LookupEntry, lookupCacheSize>>();
    // Set before the entry is written: a class without this mark is passed over when caches are
    // emptied.
    m_cacheInUse = true;
    // Selectors that share a slot push each other out. A null method is stored like a found one,
    // so a repeated "no" needs no second walk.
    LookupEntry& entry = (*m_lookups)[cacheSlot(selector) % lookupCacheSize];
    if (entry.selector != selector.identity())
        entry = {selector.identity(), findMethod(selector)};
    return entry.method;
}

const Method* Class::findMethod(SEL selector) const {
    for (const Class* cls = this; cls; cls = cls->m_superclass) {
        if (const Method* method = cls->ownMethod(selector))
            return method;
    }
    return nullptr;
}

bool Class::addMethod(const Method& method) {
    if (!m_methods.emplace(method.name, method).second)
        return false;
    method.name.forgetLastAnswer();
    emptyCachesHereAndBelow();
    return true;
}

IMP Class::replaceImplementation(SEL selector, Implementation implementation) {
    auto found = m_methods.find(selector);
    if (found == m_methods.end())
        return nullptr;
    // Changing the entry in place is not enough, since the call caches hold copies of the
    // implementation, here and in subclasses that inherit it.
    IMP previous = found->second.imp;
    found->second.imp = implementation.imp;
    found->second.entry = implementation.entry;
    selector.forgetLastAnswer();
    emptyCachesHereAndBelow();
    return previous;
}

void Class::cacheMethod(SEL selector, const Method& method, const std::type_info& callSignature) const {
    m_cacheInUse = true;
    m_cache[cacheSlot(selector)] = {selector.identity(), method.implementation(), &callSignature};
}

void Class::emptyCachesHereAndBelow() {
    if (m_cacheInUse) {
        m_cache.fill({});
        if (m_lookups)
            m_lookups->fill({});
        m_cacheInUse = false;
    }
    // The walk goes on even when this class had nothing cached, because a subclass may have
    // remembered a method inherited from here.
    for (Class* subclass : m_subclasses)
        subclass->emptyCachesHereAndBelow();
}

id Class::createInstance() {
    // Metaclasses are made without a factory, so they end here.
    if (!m_factory)
        return nullptr;
    NSObject* object = m_factory();
    object->m_isa = this;
    return id(object);
}
