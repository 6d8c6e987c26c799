/*
 * Turns class definitions into live classes, each with its metaclass, when their names are first
 * looked up. Looking up a name tries the realized classes and then the definitions; realizing one
 * looks up its superclass in turn, so a chain is built from the root down. m_classes owns the
 * results, while m_realized only points to them.
 */
#include "host/runtime/ClassTable.h"

#include "host/runtime/Fatal.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>

ClassTable& ClassTable::shared() {
    static NeverDestroyed<ClassTable> table;
    return table;
}

void ClassTable::define(ClassDefinition definition) {
    auto sameName = [&](const ClassDefinition& d) { return d.name == definition.name; };
    if (std::any_of(m_definitions.begin(), m_definitions.end(), sameName))
        runtimeFatal("class " + definition.name + " is defined twice");
    m_definitions.push_back(std::move(definition));
}

Class* ClassTable::lookup(std::string_view name) {
    if (auto found = m_realized.find(name); found != m_realized.end())
        return found->second;
    for (auto& definition : m_definitions) {
        if (definition.name == name)
            return realize(definition);
    }
    return nullptr;
}

Class* ClassTable::realize(const ClassDefinition& definition) {
    // A refusal is not remembered, so the next lookup of the name asks again.
    if (definition.available && !definition.available())
        return nullptr;
    Class* superclass = nullptr;
    if (!definition.superclassName.empty()) {
        superclass = lookup(definition.superclassName);
        // Ends the process also when the superclass is defined but not available.
        if (!superclass)
            runtimeFatal("class " + definition.name + " needs the missing superclass " +
                         definition.superclassName);
    }
    // Metaclasses follow the same chain as their classes, which is how class methods are
    // inherited.
    Class* superMeta = superclass ? superclass->metaclass() : nullptr;
    Ref<Class> cls(new Class(definition.name, superclass, definition.factory, false));
    // The root metaclass inherits from the root class, so classes answer NSObject's instance methods.
    Ref<Class> meta(new Class(definition.name, superMeta ? superMeta : cls.get(), nullptr, true));
    cls->setMetaclass(meta.get(), {});
    m_classes.push_back(cls);
    m_classes.push_back(meta);
    // Entered before install runs, so a lookup of this name from there finds this class and does
    // not realize it a second time.
    m_realized[definition.name] = cls.get();
    if (definition.install)
        definition.install(cls.get());
    return cls.get();
}

std::vector<std::string> ClassTable::definedNames() const {
    std::vector<std::string> names;
    for (auto& definition : m_definitions)
        names.push_back(definition.name);
    return names;
}

Class* objc_getClass(std::string_view name) {
    return ClassTable::shared().lookup(name);
}
