#pragma once

#include "host/runtime/ClassTable.h"
#include "host/runtime/Encoding.h"
#include "host/runtime/Fatal.h"
#include "host/runtime/Signature.h"

#include <type_traits>
#include <typeindex>

// Registering C++ classes with the runtime. A class declares itself with TRIVELA_OBJECT in its body and
// lists its methods in its .cpp with TRIVELA_CLASS:
//
//     TRIVELA_CLASS(UIView, [](ClassBuilder<UIView>& cls) {
//         cls.method<&UIView::setAlpha>("setAlpha:");
//     });
//
// Each method is reached through a trampoline with the normal signature: its entry (IMP, NSObject* self,
// SEL, args...), which sends call, and its IMP (id self, SEL, args...), which hooks hand back. The
// trampoline owns its arguments and hands each to the method once, so it moves them.

namespace trampoline {

template <class T> constexpr bool takesSelf() {
    return signature::isObjectPointer<T>();
}

// The IMP of a trampoline: its entry, for callers holding the receiver as id.
template <class Trampoline, class R, class... A> struct Owned {
    static R call(id self, SEL selector, A... args) {
        return Trampoline::enter(nullptr, self.get(), selector, std::move(args)...);
    }
};

template <auto F, class Fn> struct Of;

// Member functions: self is the receiver.
template <auto F, class C, class R, class... A>
struct Of<F, R (C::*)(A...)> : Owned<Of<F, R (C::*)(A...)>, Normal<R>, Normal<A>...> {
    static Normal<R> enter(IMP, NSObject* self, SEL, Normal<A>... args) {
        C* receiver = static_cast<C*>(self);
        if constexpr (std::is_void_v<R>)
            (receiver->*F)(fromNormal<A>(std::move(args))...);
        else
            return toNormal((receiver->*F)(fromNormal<A>(std::move(args))...));
    }
};
template <auto F, class C, class R, class... A>
struct Of<F, R (C::*)(A...) const> : Owned<Of<F, R (C::*)(A...) const>, Normal<R>, Normal<A>...> {
    static Normal<R> enter(IMP, NSObject* self, SEL, Normal<A>... args) {
        const C* receiver = static_cast<const C*>(self);
        if constexpr (std::is_void_v<R>)
            (receiver->*F)(fromNormal<A>(std::move(args))...);
        else
            return toNormal((receiver->*F)(fromNormal<A>(std::move(args))...));
    }
};

// Free functions taking the receiver first.
template <auto F, class S, class R, class... A>
struct WithSelf : Owned<WithSelf<F, S, R, A...>, Normal<R>, Normal<A>...> {
    static Normal<R> enter(IMP, NSObject* self, SEL, Normal<A>... args) {
        auto receiver = static_cast<S>(self);
        if constexpr (std::is_void_v<R>)
            F(receiver, fromNormal<A>(std::move(args))...);
        else
            return toNormal(F(receiver, fromNormal<A>(std::move(args))...));
    }
};
// Free functions that ignore the receiver (class methods such as sharedInstance).
template <auto F, class R, class... A>
struct WithoutSelf : Owned<WithoutSelf<F, R, A...>, Normal<R>, Normal<A>...> {
    static Normal<R> enter(IMP, NSObject*, SEL, Normal<A>... args) {
        if constexpr (std::is_void_v<R>)
            F(fromNormal<A>(std::move(args))...);
        else
            return toNormal(F(fromNormal<A>(std::move(args))...));
    }
};

// The entry of an implementation given as a function with the normal signature (a hook, an added method):
// self reaches it as a reference of its own, which it may keep.
template <class R, class... A> R callImp(IMP imp, NSObject* self, SEL selector, A... args) {
    return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(id(self), selector, std::move(args)...);
}

} // namespace trampoline

template <class R, class... A>
Method makeMethod(SEL name, R (*imp)(id, SEL, A...),
                  R (*entry)(IMP, NSObject*, SEL, A...) = &trampoline::callImp<R, A...>) {
    using Fn = R (*)(id, SEL, A...);
    return Method{name, encodeSignature<R, A...>(), std::type_index(typeid(Fn)), reinterpret_cast<IMP>(imp),
                  reinterpret_cast<MessageEntry>(entry)};
}

template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(Class* cls) : m_class(cls) {}
    Class* target() const { return m_class; }

    // An instance method: a member function, or a free function taking the receiver first.
    template <auto F> void method(SEL name) { add(m_class, name, instanceTrampoline<F>(F)); }
    // A class method: a free function, taking `Class*` first when it needs the receiving class.
    template <auto F> void classMethod(SEL name) { add(m_class->metaclass(), name, classTrampoline<F>(F)); }

private:
    template <class Trampoline> using Is = std::type_identity<Trampoline>;
    template <auto F, class C, class R, class... A> static auto instanceTrampoline(R (C::*)(A...)) {
        return Is<trampoline::Of<F, R (C::*)(A...)>>{};
    }
    template <auto F, class C, class R, class... A> static auto instanceTrampoline(R (C::*)(A...) const) {
        return Is<trampoline::Of<F, R (C::*)(A...) const>>{};
    }
    template <auto F, class S, class R, class... A> static auto instanceTrampoline(R (*)(S, A...)) {
        static_assert(trampoline::takesSelf<S>(), "a free instance method takes its receiver first");
        return Is<trampoline::WithSelf<F, S, R, A...>>{};
    }
    template <auto F, class R, class... A> static auto classTrampoline(R (*)(A...)) {
        if constexpr (sizeof...(A) > 0 &&
                      std::is_same_v<std::tuple_element_t<0, std::tuple<A..., void>>, Class*>)
            return withClassSelf<F, R>(static_cast<R (*)(A...)>(nullptr));
        else
            return Is<trampoline::WithoutSelf<F, R, A...>>{};
    }
    template <auto F, class R, class S, class... A> static auto withClassSelf(R (*)(S, A...)) {
        return Is<trampoline::WithSelf<F, S, R, A...>>{};
    }
    template <class Trampoline> static void add(Class* cls, SEL name, Is<Trampoline>) {
        if (!cls->addMethod(makeMethod(name, &Trampoline::call, &Trampoline::enter)))
            runtimeFatal("class " + cls->name() + " registers " + name.name() + " twice");
    }

    Class* m_class;
};

template <class T> struct ClassRegistrar {
    static inline void (*s_install)(ClassBuilder<T>&) = nullptr;
    static void install(Class* cls) {
        ClassBuilder<T> builder(cls);
        s_install(builder);
    }
    ClassRegistrar(const char* superclassName, void (*installer)(ClassBuilder<T>&),
                   bool (*available)() = nullptr) {
        s_install = installer;
        NSObject* (*factory)() = nullptr;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            factory = [] { return static_cast<NSObject*>(new T()); };
        ClassTable::shared().define({T::className, superclassName, factory, &install, available});
    }
};

// In the class body: the class's runtime name and its runtime superclass.
#define TRIVELA_OBJECT(Name, Super)                                                                          \
public:                                                                                                      \
    using super = Super;                                                                                     \
    static constexpr const char* className = #Name;                                                          \
    static Class* staticClass();                                                                             \
                                                                                                             \
private:

#define TRIVELA_CLASS_DEFINITION(Name, SuperName, ...)                                                       \
    Class* Name::staticClass() {                                                                             \
        static Class* cls = objc_getClass(#Name);                                                            \
        return cls;                                                                                          \
    }                                                                                                        \
    static const ClassRegistrar<Name> s_registrar_##Name(SuperName, __VA_ARGS__)

// In the class's .cpp: registers it with its methods. TRIVELA_CLASS_IF adds a predicate deciding,
// at first lookup, whether the class exists in this process (classes that only some systems have).
#define TRIVELA_CLASS(Name, ...) TRIVELA_CLASS_DEFINITION(Name, Name::super::className, __VA_ARGS__)
#define TRIVELA_CLASS_IF(Name, available, ...)                                                               \
    TRIVELA_CLASS_DEFINITION(Name, Name::super::className, __VA_ARGS__, available)
#define TRIVELA_ROOT_CLASS(Name, ...) TRIVELA_CLASS_DEFINITION(Name, "", __VA_ARGS__)

// Creates an instance of a registered C++ class, as alloc does.
template <class T> Ref<T> alloc() {
    return cast<T>(T::staticClass()->createInstance());
}
