/*
 * Exercises an Objective-C style runtime written in C++: small classes register C++ methods under
 * selector strings, and the tests send messages by those strings, then hook, add or look up
 * methods and compare the answers. The answers are chosen to differ, 4 legs from Animal, 0 from a
 * hook, 8 from Spider, so the value tells which implementation ran. Hooks and added methods act on
 * classes that the whole process shares, and those on Animal and Dog stay when a test ends, so a
 * test expecting the plain answers relies on no earlier test in its process having changed them.
 */
#include "host/runtime/Runtime.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

class Animal : public NSObject {
    TRIVELA_OBJECT(Animal, NSObject)
public:
    // Not declared virtual here, so Parrot's version merely hides it for direct C++ calls; a
    // message finds the right one through what each class registered.
    std::string speak() const { return "..."; }
    NSInteger legs() const { return m_legs; }
    void setLegs(NSInteger legs) { m_legs = legs; }
    static id shelter() { return id(alloc<Animal>()); }

private:
    NSInteger m_legs = 4;
};

// Registers no methods of its own, so whatever a Dog answers is inherited until a test hooks or
// adds something on it.
class Dog : public Animal {
    TRIVELA_OBJECT(Dog, Animal)
};

class Parrot : public Animal {
    TRIVELA_OBJECT(Parrot, Animal)
public:
    std::string speak() const { return "hello"; }
};

} // namespace

TRIVELA_CLASS(Animal, [](ClassBuilder<Animal>& cls) {
    cls.method<&Animal::speak>("speak");
    cls.method<&Animal::legs>("legs");
    // The string is the selector that senders must use, colon included; the C++ name plays no part
    // in the lookup.
    cls.method<&Animal::setLegs>("setLegs:");
    cls.classMethod<&Animal::shelter>("shelter");
});
TRIVELA_CLASS(Dog, [](ClassBuilder<Dog>&) {});
TRIVELA_CLASS(Parrot, [](ClassBuilder<Parrot>& cls) { cls.method<&Parrot::speak>("speak"); });

TEST(Runtime, ClassesByNameWithSuperclassChains) {
    Class* dog = objc_getClass("Dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->superclass(), objc_getClass("Animal"));
    EXPECT_EQ(dog->superclass()->superclass(), objc_getClass("NSObject"));
    EXPECT_EQ(objc_getClass("Cat"), nullptr);
    EXPECT_EQ(NSClassFromString("Dog"), Dog::staticClass());
}

TEST(Runtime, MessagesReachInheritedAndClassMethods) {
    // Neither selector is registered by Dog or Animal, so both messages have to be found further
    // up the superclass chain.
    id dog = send<id>(send<id>(objc_getClass("Dog"), "alloc"), "init");
    ASSERT_TRUE(dog);
    EXPECT_EQ(object_getClass(dog), Dog::staticClass());
    EXPECT_EQ(send<std::string>(dog, "speak"), "...");
    // The argument is wrapped in NSInteger because the sent types are checked against the
    // implementation: a bare 3 is an int and would end the process.
    send<void>(dog, "setLegs:", NSInteger(3));
    EXPECT_EQ(send<NSInteger>(dog, "legs"), 3);
    EXPECT_TRUE(send<BOOL>(dog, "isKindOfClass:", objc_getClass("Animal")));

    // The method is declared to return id, yet the caller may ask for a Ref to the class it
    // expects.
    Ref<Animal> adopted = send<Ref<Animal>>(objc_getClass("Animal"), "shelter");
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted->legs(), 4);
    // Class objects answer the root class's instance methods, as on the device.
    EXPECT_TRUE(send<BOOL>(objc_getClass("Dog"), "respondsToSelector:", SEL("shelter")));
}

// A default-constructed id is nil. Even a selector that no class here implements gets a zero,
// empty or false answer, where a live object would crash with an unrecognized selector.
TEST(Runtime, NilAnswersZero) {
    id nil;
    EXPECT_EQ(send<NSInteger>(nil, "legs"), 0);
    EXPECT_EQ(send<std::string>(nil, "speak"), "");
    EXPECT_FALSE(send<BOOL>(nil, "anything"));
    EXPECT_FALSE(send<id>(nil, "anything"));
    send<void>(nil, "setLegs:", NSInteger(2));
}

TEST(Runtime, RespondsToSelector) {
    Ref<Dog> dog = alloc<Dog>();
    EXPECT_TRUE(dog->respondsToSelector("speak"));
    EXPECT_TRUE(send<BOOL>(dog, "respondsToSelector:", SEL("legs")));
    EXPECT_FALSE(dog->respondsToSelector("fly"));
}

// Answers are remembered per class; a method added to a superclass afterwards turns a "no" into a "yes".
TEST(Runtime, RespondsToSelectorFollowsMethodsAddedLater) {
    Ref<Dog> dog = alloc<Dog>();
    EXPECT_FALSE(dog->respondsToSelector("fetch"));
    // Asked a second time so that a remembered "no" is in place before the method is added; the
    // add has to displace it.
    EXPECT_FALSE(dog->respondsToSelector("fetch"));
    // The unary plus turns the captureless lambda into a plain function pointer. In the encoding
    // "c@:" the result is c, self is @ and the selector is a colon.
    auto fetch = +[](id, SEL) -> BOOL { return YES; };
    ASSERT_TRUE(class_addMethod(objc_getClass("Animal"), "fetch", fetch, "c@:"));
    EXPECT_TRUE(dog->respondsToSelector("fetch"));
    EXPECT_TRUE(send<BOOL>(dog, "fetch"));
}

TEST(RuntimeDeathTest, UnknownSelectorIsAClearCrash) {
    Ref<Dog> dog = alloc<Dog>();
    // The expected texts are regular expressions, hence the escaped brackets and plus. A leading
    // minus marks an instance message and a plus a class message. Each statement dies in a child
    // process, so the dog here lives on.
    EXPECT_DEATH(send<void>(dog, "fly"), "-\\[Dog fly\\]: unrecognized selector sent to instance");
    EXPECT_DEATH(send<void>(objc_getClass("Dog"), "fly"),
                 "\\+\\[Dog fly\\]: unrecognized selector sent to class");
}

TEST(RuntimeDeathTest, CallSignatureIsCheckedAgainstTheImplementation) {
    Ref<Dog> dog = alloc<Dog>();
    // The literal is an int where the method takes NSInteger. The next check gets the argument
    // list right and differs only in the result type, so both halves of the signature are
    // compared.
    EXPECT_DEATH(send<void>(dog, "setLegs:", 3), "-\\[Dog setLegs:\\]: sent as .* but implemented as");
    EXPECT_DEATH(send<int>(dog, "legs"), "implemented as");
}

TEST(RuntimeDeathTest, ObjectsAreTouchedOnTheMainThreadOnly) {
    if (!mainThread::checked)
        GTEST_SKIP() << "checked in the sanitizer build";
    id dog = alloc<Dog>();
    // Joining at once keeps the captured references valid while the other thread uses them.
    auto offTheMainThread = [](const std::function<void()>& touch) { std::thread(touch).join(); };
    EXPECT_DEATH(offTheMainThread([&] { dog->retain(); }), "an object retained off the main thread");
    EXPECT_DEATH(offTheMainThread([&] { dog->release(); }), "an object released off the main thread");
    EXPECT_DEATH(offTheMainThread([&] { send<NSInteger>(dog, "legs"); }),
                 "an object sent a message off the main thread");
    // The deaths above happened in child processes, so this process still has an intact object,
    // and on the main thread the same message is answered.
    EXPECT_EQ(send<NSInteger>(dog, "legs"), 4);
}

TEST(Runtime, AddedMethodsExistAtOnceWithTheirEncoding) {
    Class* dog = objc_getClass("Dog");
    // Answers the opposite of its argument, so sending NO must come back as YES; a default zero
    // result could not pass for it.
    auto wag = +[](id, SEL, BOOL fast) -> BOOL { return !fast; };
    EXPECT_TRUE(class_addMethod(dog, "wag:", wag, "c@:c"));
    EXPECT_FALSE(class_addMethod(dog, "wag:", wag, "c@:c")) << "a second add of the same selector is refused";
    EXPECT_TRUE(send<BOOL>(alloc<Dog>(), "wag:", NO));
    EXPECT_EQ(class_getInstanceMethod(dog, "wag:")->types, "c@:c");
    EXPECT_FALSE(objc_getClass("Animal")->respondsToSelector("wag:"));
}

TEST(RuntimeDeathTest, AddedMethodEncodingMustFitTheSignature) {
    auto tick = +[](id, SEL, id) {};
    // This encoding has the right number of arguments but calls the last an int instead of an
    // object; the one after it leaves that argument out altogether.
    EXPECT_DEATH(class_addMethod(objc_getClass("Dog"), "tick:", tick, "v@:i"), "does not fit");
    EXPECT_DEATH(class_addMethod(objc_getClass("Dog"), "tick:", tick, "v@:"), "does not fit");
}

TEST(Runtime, EncodingsCompareByType) {
    struct Case {
        const char* registered;
        const char* actual;
        bool matches;
    };
    // Rows compare the types and not the text. The digits in "v8@0:4" are sizes and offsets, so it
    // reads as v, @ and colon and matches "v@:". A registered c also accepts B, two ways to encode
    // a BOOL, while f and d stay different and so does a differing argument count.
    const Case cases[] = {
        {"v@:@", "v@:@", true},
        {"c@:", "B@:", true},
        {"B@:@", "B@:@", true},
        {"f@:f", "d@:d", false},
        {"v@:@iii", "v@:@iii", true},
        {"v8@0:4", "v@:", true},
        {"@@:*", "@@:*", true},
        {"v@:", "v@:@", false},
        {"v@:{CGRect={CGPoint=dd}{CGSize=dd}}", "v@:{CGRect={CGPoint=dd}{CGSize=dd}}", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodingMatches(c.registered, c.actual), c.matches) << c.registered << " vs " << c.actual;
}

namespace {

// Filled in by MSHookMessageEx. It has to be set before hookedSpeak runs, since that calls through
// it without a null check.
std::string (*previousSpeak)(id, SEL) = nullptr;
std::string hookedSpeak(id self, SEL cmd) {
    return "hooked " + previousSpeak(self, cmd);
}

NSInteger (*previousLegs)(id, SEL) = nullptr;
// Ignores the previous implementation and answers 0, which cannot be confused with the 4 that an
// Animal starts with.
NSInteger neverCallsPrevious(id, SEL) {
    return 0;
}

} // namespace

TEST(Runtime, HookingAnInheritedMethodOverridesItInTheSubclass) {
    Class* dog = objc_getClass("Dog");
    // Dog has no speak of its own, so the hook is placed on Dog and the previous implementation
    // handed back is the one inherited from Animal. That is why a Dog says "hooked ..." while an
    // Animal still says "...".
    MSHookMessageEx(dog, "speak", &hookedSpeak, &previousSpeak);
    ASSERT_NE(previousSpeak, nullptr);
    EXPECT_EQ(send<std::string>(alloc<Dog>(), "speak"), "hooked ...");
    EXPECT_EQ(send<std::string>(alloc<Animal>(), "speak"), "...") << "the superclass is untouched";
}

TEST(Runtime, HookingAnOwnMethodHandsBackItsImplementation) {
    Class* animal = objc_getClass("Animal");
    MSHookMessageEx(animal, "legs", &neverCallsPrevious, &previousLegs);
    Ref<Dog> dog = alloc<Dog>();
    EXPECT_EQ(send<NSInteger>(dog, "legs"), 0) << "subclasses inherit the hook";
    // Calling the pointer directly bypasses the lookup, so the hook's 0 is not seen and the dog's
    // own count of 4 is read.
    EXPECT_EQ(previousLegs(dog, "legs"), 4);
}

TEST(Runtime, HookingAMissingMethodLeavesNoPreviousImplementation) {
    // Starts out non-null so that the null found afterwards must have been written by the hook
    // call, not left over from the initial value.
    previousLegs = &neverCallsPrevious;
    MSHookMessageEx(objc_getClass("Dog"), "wings", &neverCallsPrevious, &previousLegs);
    EXPECT_EQ(previousLegs, nullptr);
    // Calling the null pointer directly would crash; callImplementation answers zero for it, as a
    // message to nil does.
    EXPECT_EQ(callImplementation(previousLegs, id(alloc<Dog>()), "wings"), 0);
}

TEST(Runtime, WeakReferencesReadNilOnceTheObjectIsGone) {
    Weak<Dog> weak;
    {
        Ref<Dog> dog = alloc<Dog>();
        weak = dog;
        EXPECT_EQ(weak.get(), dog.get());
        // The weak reference adds nothing to the count, so the Ref in this scope is the only owner
        // and the dog goes when the scope ends.
        EXPECT_EQ(dog->retainCount(), 1);
    }
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak.lock());
}

// A subclass's Ref converts to id by handing its reference over when it is a temporary, by sharing it
// otherwise; either way the object lives exactly as long as its last reference.
TEST(Runtime, ASubclassRefConvertsByHandingOverOrSharingItsReference) {
    Weak<Dog> weak;
    Ref<Dog> dog = alloc<Dog>();
    weak = dog;
    id shared = dog;
    EXPECT_EQ(dog->retainCount(), 2);
    // The count goes from 1 to 2 when shared is copied and stays 2 across this move. Clearing
    // shared leaves 1, and giving handedOver a new Dog drops that last reference, which the weak
    // reference then shows.
    id handedOver = std::move(dog);
    EXPECT_FALSE(dog);
    EXPECT_EQ(handedOver->retainCount(), 2) << "no retain for a reference handed over";
    shared = nullptr;
    handedOver = alloc<Dog>();
    EXPECT_FALSE(weak);
    EXPECT_EQ(handedOver->retainCount(), 1);
}

namespace {

class Counter : public NSObject {
    TRIVELA_OBJECT(Counter, NSObject)
public:
    void bump() { ++count; }
    void bumpFrom(const id& sender) {
        // Holds a reference to the sender, so the sender lives at least as long as this field
        // names it.
        lastSender = sender;
        ++count;
    }
    int count = 0;
    id lastSender;
};

} // namespace

TRIVELA_CLASS(Counter, [](ClassBuilder<Counter>& cls) {
    cls.method<&Counter::bump>("bump");
    cls.method<&Counter::bumpFrom>("bumpFrom:");
});

TEST(Runtime, TargetActionPassesTheSenderOnlyToSelectorsWithAColon) {
    Ref<Counter> counter = alloc<Counter>();
    Ref<Dog> sender = alloc<Dog>();
    // Both actions get a sender, but bump takes no argument and could not accept one. Each call
    // adds one, so a count of 2 shows that both arrived.
    sendAction(counter, "bump", sender);
    sendAction(counter, "bumpFrom:", sender);
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(counter->lastSender, sender);
}

namespace {

std::string barks(id, SEL) {
    return "woof";
}

} // namespace

// Messages are answered from a per-class cache once sent; a hook or an added method must reach every
// later message, including those already answered from the cache.
TEST(RuntimeMethodCache, MessagesSentBeforeAHookOrAnAddReachTheNewImplementation) {
    Ref<Dog> dog = alloc<Dog>();
    Ref<Animal> animal = alloc<Animal>();
    // These sends come first on purpose: they fill the caches of both classes, so the answers
    // after the hook show whether stale entries were dropped.
    EXPECT_EQ(send<std::string>(dog, "speak"), "...");
    EXPECT_EQ(send<std::string>(animal, "speak"), "...");

    MSHookMessageEx(objc_getClass("Animal"), "speak", &hookedSpeak, &previousSpeak);
    EXPECT_EQ(send<std::string>(dog, "speak"), "hooked ...");
    EXPECT_EQ(send<std::string>(animal, "speak"), "hooked ...");

    // Adding succeeds although Dog already answers speak, because that one is inherited. A
    // std::string result is encoded as an object, "@".
    EXPECT_TRUE(class_addMethod(objc_getClass("Dog"), "speak", &barks, "@@:"));
    EXPECT_EQ(send<std::string>(dog, "speak"), "woof") << "the subclass's own method now comes first";
    EXPECT_EQ(send<std::string>(animal, "speak"), "hooked ...");
}

// A selector answers a message again only for the class it last reached.
TEST(RuntimeMethodCache, ASelectorSentToClassesInTurnReachesEachOnesImplementation) {
    const id animal = alloc<Animal>();
    const id parrot = alloc<Parrot>();
    const id dog = alloc<Dog>();
    static const SEL speak("speak");
    // The second send to parrot is the only one that repeats the class before it; the others each
    // switch class, including dog to animal between rounds. A stale entry would show as "hello"
    // from the dog or "..." from the parrot.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(send<std::string>(animal, speak), "...");
        EXPECT_EQ(send<std::string>(parrot, speak), "hello");
        EXPECT_EQ(send<std::string>(parrot, speak), "hello");
        EXPECT_EQ(send<std::string>(dog, speak), "...");
    }
}

TEST(RuntimeDeathTest, ACachedMessageStillHasItsSignatureChecked) {
    Ref<Dog> dog = alloc<Dog>();
    // Sent with the right types first to fill the cache, so the mismatched send below has to be
    // caught on the cached path.
    EXPECT_EQ(send<NSInteger>(dog, "legs"), 4);
    EXPECT_DEATH(send<int>(dog, "legs"), "implemented as");
}

TEST(Runtime, SelectorsFromReusedBuffersFollowTheirText) {
    char buffer[16] = "speak";
    const SEL speak(buffer);
    // The same address now holds other text. A selector recognised by its pointer would still mean
    // "speak" here, and the one made earlier must not change with the buffer.
    std::snprintf(buffer, sizeof buffer, "legs");
    EXPECT_EQ(SEL(buffer), SEL("legs"));
    EXPECT_EQ(speak, SEL(std::string("speak")));
    EXPECT_FALSE(SEL(static_cast<const char*>(nullptr)));
}

namespace {

BOOL (*previousRespondsToSelector)(id, SEL, SEL) = nullptr;
BOOL respondsToEverything(id, SEL, SEL) {
    return YES;
}

} // namespace

// Class objects inherit from their metaclass chain, which ends in the root class: a hook there reaches
// class messages answered from a cache before it.
TEST(RuntimeMethodCache, AHookOnTheRootClassReachesCachedClassMessages) {
    Class* dog = objc_getClass("Dog");
    EXPECT_FALSE(send<BOOL>(dog, "respondsToSelector:", SEL("fly")));
    MSHookMessageEx(objc_getClass("NSObject"), "respondsToSelector:", &respondsToEverything,
                    &previousRespondsToSelector);
    EXPECT_TRUE(send<BOOL>(dog, "respondsToSelector:", SEL("fly")));
    EXPECT_TRUE(send<BOOL>(alloc<Dog>(), "respondsToSelector:", SEL("fly")));
    BOOL (*hook)(id, SEL, SEL) = nullptr;
    // Puts the earlier implementation back by hooking with it, and the hook being replaced comes
    // out as the previous one. Without this step every object in the process would go on claiming
    // to respond to everything.
    MSHookMessageEx(objc_getClass("NSObject"), "respondsToSelector:", previousRespondsToSelector, &hook);
    EXPECT_EQ(hook, &respondsToEverything);
    EXPECT_FALSE(send<BOOL>(dog, "respondsToSelector:", SEL("fly")));
}

TEST(RuntimeMethodCache, AClassDestroyedWithAFilledCacheLeavesItsSuperclassSound) {
    Weak<Class> gone;
    {
        Ref<Class> transient(new Class(
            "Transient", Animal::staticClass(), []() -> NSObject* { return new Animal; }, false));
        gone = transient;
        // This send fills the transient class's cache. The instance is a temporary that ends with
        // the statement, so it does not keep the class alive past the scope.
        EXPECT_EQ(send<NSInteger>(transient->createInstance(), "legs"), 4);
    }
    ASSERT_FALSE(gone) << "nothing else holds the class";
    // The hook empties the caches of Animal's subclasses; the destroyed one must no longer be among them.
    MSHookMessageEx(objc_getClass("Animal"), "legs", &neverCallsPrevious, &previousLegs);
    EXPECT_EQ(send<NSInteger>(alloc<Dog>(), "legs"), 0);
}

namespace {

// Its integer member stands where Animal's does, so a stale Animal::legs run on a Spider would
// read silk and answer 0 instead of 8.
class Spider : public NSObject {
    TRIVELA_OBJECT(Spider, NSObject)
public:
    NSInteger legs() const { return 8; }
    NSInteger silk = 0; // where an Animal keeps its legs
};

} // namespace

TRIVELA_CLASS(Spider, [](ClassBuilder<Spider>& cls) { cls.method<&Spider::legs>("legs"); });

// A class that goes away takes what its messages reached with it: one made later at the same address
// answers from its own methods.
TEST(RuntimeMethodCache, AClassMadeWhereADestroyedOneWasAnswersFromItsOwnMethods) {
    Class* spider = Spider::staticClass(); // realized first: its methods arrive now, not between the sends
    const void* firstAddress = nullptr;
    {
        Ref<Class> animal(new Class(
            "FourLegged", Animal::staticClass(), []() -> NSObject* { return new Animal; }, false));
        // Only the address is remembered, without a reference, so the class can be destroyed; it
        // is later compared and never dereferenced.
        firstAddress = animal.get();
        EXPECT_EQ(send<NSInteger>(animal->createInstance(), "legs"), 4);
    }
    Ref<Class> eightLegged(new Class(
        "EightLegged", spider, []() -> NSObject* { return new Spider; }, false));
    if (eightLegged.get() != firstAddress)
        GTEST_SKIP() << "the allocator did not reuse the address (a sanitizer's quarantine)";
    EXPECT_EQ(send<NSInteger>(eightLegged->createInstance(), "legs"), 8);
}

namespace {

// Held only by `onlyHolder`; `leave` drops that reference and then still reads itself.
class Leaver : public NSObject {
    TRIVELA_OBJECT(Leaver, NSObject)
public:
    static inline id onlyHolder;
    NSInteger leave() {
        // From here on only the reference held by the sender of the message keeps this object
        // alive, and the next line still reads a member.
        onlyHolder = nullptr;
        return m_steps;
    }

private:
    NSInteger m_steps = 7;
};

} // namespace

TRIVELA_CLASS(Leaver, [](ClassBuilder<Leaver>& cls) { cls.method<&Leaver::leave>("leave"); });

// The receiver outlives a call whose callee drops every other reference to it, whether the caller named
// that reference or handed over a temporary; afterwards it is gone.
TEST(Runtime, AReceiverOutlivesTheCallThatDropsItsLastReference) {
    Weak<Leaver> weak;
    Leaver::onlyHolder = alloc<Leaver>();
    weak = cast<Leaver>(Leaver::onlyHolder);
    EXPECT_EQ(send<NSInteger>(Leaver::onlyHolder, "leave"), 7);
    EXPECT_FALSE(weak);

    Leaver::onlyHolder = alloc<Leaver>();
    weak = cast<Leaver>(Leaver::onlyHolder);
    // The locked temporary is a second reference beside onlyHolder. The method drops onlyHolder,
    // which leaves the temporary to carry the object until the call is over.
    EXPECT_EQ(send<NSInteger>(weak.lock(), "leave"), 7);
    EXPECT_FALSE(weak) << "the temporary's reference ends with the call";
}

namespace {

id keptByTheMethod;

} // namespace

// A method given as a function of (id self, SEL) gets a reference of its own: it may keep it (or drop
// every other one and still read itself), and the sender's reference is untouched, named or temporary.
TEST(Runtime, AnAddedMethodMayKeepItsSelfWithoutTakingTheSendersReference) {
    auto keep = +[](id self, SEL) -> NSInteger {
        Leaver::onlyHolder = nullptr;
        // self is passed by value, so moving from it empties only this function's copy and not the
        // id the sender used.
        keptByTheMethod = std::move(self);
        return 9;
    };
    ASSERT_TRUE(class_addMethod(objc_getClass("Leaver"), "keep", keep, "q@:"));
    Leaver::onlyHolder = alloc<Leaver>();
    const Ref<Leaver> leaver = cast<Leaver>(Leaver::onlyHolder);
    const id named = leaver;
    // Before the call the three references are onlyHolder, leaver and named. The method drops the
    // first and keeps its own, so the count is 3 again.
    EXPECT_EQ(send<NSInteger>(named, "keep"), 9);
    EXPECT_EQ(named, leaver);
    EXPECT_EQ(keptByTheMethod, leaver);
    EXPECT_EQ(leaver->retainCount(), 3) << "leaver, named and the kept reference";

    // Brings the count down to 2, so that the 3 expected after the next send can only include the
    // newly kept reference and no leftover from the temporary.
    keptByTheMethod = nullptr;
    EXPECT_EQ(send<NSInteger>(id(leaver), "keep"), 9);
    EXPECT_EQ(leaver->retainCount(), 3) << "the temporary's reference ends with the call";
    keptByTheMethod = nullptr;
}
