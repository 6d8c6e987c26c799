/*
 * Ties an object's end to its weak references and answers class questions through m_isa; the
 * registration below exposes those answers, with creation, to message sends.
 */
#include "host/runtime/Object.h"

#include "host/runtime/Class.h"
#include "host/runtime/Registration.h"

// Weak references share the anchor and may outlive the object; clearing it makes them read as nil.
NSObject::~NSObject() {
    if (m_weakAnchor)
        m_weakAnchor->object = nullptr;
}

void NSObject::destroy() {
    delete this;
}

// Made on first request, so an object that is never weakly referenced costs no extra allocation.
const std::shared_ptr<WeakAnchor>& NSObject::weakAnchor() {
    if (!m_weakAnchor)
        m_weakAnchor = std::make_shared<WeakAnchor>(WeakAnchor{this});
    return m_weakAnchor;
}

bool NSObject::isKindOfClass(const Class* cls) const {
    // An object with no class yet answers false.
    return m_isa && m_isa->isSubclassOf(cls);
}

bool NSObject::respondsToSelector(SEL selector) const {
    return m_isa && m_isa->lookup(selector);
}

namespace {

id allocInstance(Class* self) {
    return self->createInstance();
}

id init(NSObject* self) {
    return id(self);
}

} // namespace

TRIVELA_ROOT_CLASS(NSObject, [](ClassBuilder<NSObject>& cls) {
    cls.classMethod<&allocInstance>("alloc");
    cls.classMethod<&allocInstance>("new");
    cls.method<&init>("init");
    cls.method<&NSObject::respondsToSelector>("respondsToSelector:");
    cls.method<&NSObject::isKindOfClass>("isKindOfClass:");
});
