#pragma once

#include "host/runtime/Method.h"
#include "host/runtime/Object.h"

#include <string>
#include <unordered_map>

// A class object. Instance methods live in the class, class methods in its metaclass, which is the
// class object's own isa; the root metaclass inherits from the root class, as on the device.
class Class : public NSObject {
public:
    using Factory = NSObject* (*)();

    Class(std::string name, Class* superclass, Factory factory, bool isMetaclass);

    const std::string& name() const { return m_name; }
    Class* superclass() const { return m_superclass; }
    Class* metaclass() const { return isa(); }
    bool isMetaclass() const { return m_isMetaclass; }
    bool isSubclassOf(const Class* other) const;

    // The method this class answers to, its own or inherited; nullptr when none.
    const Method* lookup(SEL selector) const;
    const Method* ownMethod(SEL selector) const;
    // Adds a method of this class's own; false when it already has one under that selector.
    bool addMethod(const Method& method);
    // Replaces the implementation of a method of this class's own and answers the previous one.
    IMP replaceImplementation(SEL selector, IMP imp);

    // A new instance with retain count 0, or nil for a class that cannot be instantiated.
    id createInstance();

    // Only the class table pairs a class with its metaclass.
    class MetaclassKey {
        friend class ClassTable;
        MetaclassKey() = default;
    };
    void setMetaclass(Class* metaclass, MetaclassKey) { m_isa = metaclass; }

private:
    std::string m_name;
    Class* m_superclass;
    Factory m_factory;
    bool m_isMetaclass;
    std::unordered_map<SEL, Method> m_methods;
};
