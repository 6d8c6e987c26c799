#include "host/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace {

class Shape : public NSObject {};
class Square : public Shape {};
class Tune : public NSObject {};

// Another polymorphic base first, so that the NSObject inside lies away from the object's start.
class Playable {
public:
    virtual ~Playable() = default;
    int volume = 11;
};
class Jingle : public Playable, public Tune {};

struct CastCase {
    NSObject* object;
    const void* asShape;
    const void* asSquare;
    const void* asTune;
    const void* asJingle;
    const void* asPlayable;
};

void expectCasts(const CastCase& c) {
    EXPECT_EQ(cast<Shape>(c.object), c.asShape);
    EXPECT_EQ(cast<Square>(c.object), c.asSquare);
    EXPECT_EQ(cast<Tune>(c.object), c.asTune);
    EXPECT_EQ(cast<Jingle>(c.object), c.asJingle);
    EXPECT_EQ(cast<Playable>(c.object), c.asPlayable);
    EXPECT_EQ(cast<Square>(id(c.object)).get(), c.asSquare);
    EXPECT_EQ(cast<NSObject>(c.object), c.object);
}

} // namespace

// Casts remember what they found per kind of object; every answer stays that of a checked cast, whatever
// kinds come in turn and whichever comes first.
TEST(Cast, AnswersForEachKindOfObjectWhateverCameBefore) {
    const Ref<Shape> shape(new Shape);
    const Ref<Square> square(new Square);
    const Ref<Tune> tune(new Tune);
    const Ref<Jingle> jingle(new Jingle);
    const id plain(new NSObject);
    Tune* jingleTune = jingle.get();
    const CastCase cases[] = {
        {shape.get(), shape.get(), nullptr, nullptr, nullptr, nullptr},
        {square.get(), square.get(), square.get(), nullptr, nullptr, nullptr},
        {tune.get(), nullptr, nullptr, tune.get(), nullptr, nullptr},
        {jingleTune, nullptr, nullptr, jingleTune, jingle.get(), static_cast<Playable*>(jingle.get())},
        {plain.get(), nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (int round = 0; round < 2; ++round) {
        for (const CastCase& c : cases)
            expectCasts(c);
        for (auto c = std::rbegin(cases); c != std::rend(cases); ++c)
            expectCasts(*c);
    }
    EXPECT_EQ(cast<Square>(static_cast<NSObject*>(nullptr)), nullptr);
    EXPECT_FALSE(cast<Square>(id()));
}
