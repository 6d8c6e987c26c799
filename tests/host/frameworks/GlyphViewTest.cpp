/*
 * Tests the fingerprint glyph through its messages: how a state change sets the progress of its
 * shape layers, when the completion handler runs, and what is drawn. One test puts a hook on the
 * progress method that records each call and doubles its duration, to show that state animations
 * really pass through that method and that completion follows the changed timing. The other tests
 * expect the method unhooked. Completions come from the main run loop, so a test has to run the
 * loop before it can count them.
 */
#include "host/foundation/RunLoop.h"
#include "host/passkit/PKGlyphView.h"
#include "host/render/Renderer.h"
#include "host/uikit/UIGestureRecognizer.h"
#include "tests/host/render/PixelProbe.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct ProgressCall {
    CGFloat progress;
    NSTimeInterval duration;
    NSUInteger index;
    // Lets the recorded calls be compared with an expected vector in one assertion.
    bool operator==(const ProgressCall&) const = default;
};

std::vector<ProgressCall> s_calls;
void (*s_previousSetProgress)(id, SEL, CGFloat, NSTimeInterval, NSUInteger) = nullptr;

// Records each call and doubles its duration, as a pacing hook would change it.
void recordingSetProgress(id self, SEL cmd, CGFloat progress, NSTimeInterval duration, NSUInteger index) {
    // The duration is recorded before it is doubled, so the trace shows what the glyph asked for
    // and not what the animation got.
    s_calls.push_back({progress, duration, index});
    // Without this call on to the previous method the layers would never change. MSHookMessageEx
    // fills the pointer, so the hook must be installed through hookSetProgress.
    s_previousSetProgress(self, cmd, progress, duration * 2, index);
}

void hookSetProgress() {
    MSHookMessageEx(objc_getClass("PKFingerprintGlyphView"),
                    "_setProgress:withDuration:forShapeLayerAtIndex:", &recordingSetProgress,
                    &s_previousSetProgress);
}

// A glyph as the lock page makes one: by name, then placed.
Ref<PKGlyphView> makeGlyph() {
    id glyph = send<id>(send<id>(objc_getClass("PKGlyphView"), "alloc"), "initWithStyle:", NSInteger(0));
    send<void>(glyph, "setFrame:", CGRectMake(10, 50, 65, 65));
    send<void>(glyph, "layoutIfNeeded");
    return cast<PKGlyphView>(glyph);
}

// The handler keeps a reference to the counter, so the counter must still exist whenever the run
// loop calls it.
void setState(const Ref<PKGlyphView>& glyph, NSInteger state, BOOL animated, int& completions) {
    send<void>(id(glyph), "setState:animated:completionHandler:", state, animated,
               std::function<void()>([&completions] { ++completions; }));
}

std::vector<CGFloat> progresses(const PKGlyphView& glyph) {
    std::vector<CGFloat> result;
    for (NSUInteger index = 0; index < PKFingerprintGlyphView::shapeLayerCount; ++index)
        result.push_back(glyph.fingerprintView()->progressForShapeLayerAtIndex(index));
    return result;
}

} // namespace

TEST(GlyphView, StateAnimationsRunThroughTheHookedMethodAndCompleteAfterItsDurations) {
    // Must come before the state change, whose calls are to be recorded. The trace below holds
    // exactly six calls, so making and laying out the glyph adds none.
    hookSetProgress();
    Ref<PKGlyphView> glyph = makeGlyph();
    int completions = 0;
    double start = RunLoop::main().now();
    setState(glyph, PKGlyphView::StateScanning, YES, completions);

    const NSTimeInterval d = PKGlyphView::stateAnimationDuration;
    EXPECT_EQ(s_calls, (std::vector<ProgressCall>{
                           {0.5, d, 0}, {0.5, d, 1}, {0.5, d, 2}, {0.5, d, 3}, {0.5, d, 4}, {0, d, 5}}));
    EXPECT_EQ(send<NSInteger>(id(glyph), "state"), PKGlyphView::StateScanning);

    CALayer& ridge = *glyph->fingerprintView()->shapeLayers()[0];
    // With the duration doubled to 2d, start + d is the middle of the fade from 1 to 0.5. Only the
    // bounds are checked, so the test does not depend on the easing curve. An animation lasting
    // just d would already have reached 0.5.
    CGFloat halfway = ridge.presentationValueForKeyPath("opacity", start + d).number();
    EXPECT_GT(halfway, 0.5);
    EXPECT_LT(halfway, 1);
    RunLoop::main().runUntil(start + 2 * d - 0.01);
    EXPECT_EQ(completions, 0) << "the hook doubled the durations";
    RunLoop::main().runUntil(start + 2 * d);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ridge.presentationValueForKeyPath("opacity", start + 2 * d).number(), 0.5);
    // Running on well past the end shows that the handler is called once and not again.
    RunLoop::main().runFor(5);
    EXPECT_EQ(completions, 1);
}

TEST(GlyphView, EachStateShowsItsShapeLayers) {
    Ref<PKGlyphView> glyph = makeGlyph();
    EXPECT_EQ(glyph->state(), PKGlyphView::StateIdle);
    struct Case {
        NSInteger state;
        std::vector<CGFloat> progresses;
    };
    // The glyph starts idle, so the idle row comes after others to make it a real change. The
    // value 42 matches none of the rows above it; the layers then read as in idle, and its
    // completion is still one of the four counted.
    const Case cases[] = {
        {PKGlyphView::StateDone, {0, 0, 0, 0, 0, 1}},
        {PKGlyphView::StateScanning, {0.5, 0.5, 0.5, 0.5, 0.5, 0}},
        {PKGlyphView::StateIdle, {1, 1, 1, 1, 1, 0}},
        {42, {1, 1, 1, 1, 1, 0}},
    };
    int completions = 0;
    for (const Case& c : cases) {
        setState(glyph, c.state, NO, completions);
        EXPECT_EQ(progresses(*glyph), c.progresses) << c.state;
    }
    EXPECT_EQ(completions, 0) << "even without animation the completion waits for the run loop";
    RunLoop::main().runPending();
    EXPECT_EQ(completions, 4);
}

TEST(GlyphView, ProgressIsClampedAndUnknownLayersIgnored) {
    Ref<PKGlyphView> glyph = makeGlyph();
    id fingerprint(glyph->fingerprintView());
    send<void>(fingerprint, "_setProgress:withDuration:forShapeLayerAtIndex:", CGFloat(2), 0.1,
               NSUInteger(0));
    send<void>(fingerprint, "_setProgress:withDuration:forShapeLayerAtIndex:", CGFloat(-1), -3.0,
               NSUInteger(1));
    send<void>(fingerprint, "_setProgress:withDuration:forShapeLayerAtIndex:", CGFloat(0), 0.1,
               NSUInteger(99));
    // Progress 2 is held to 1 and -1 to 0. Index 99 is past the last layer and changes nothing, so
    // the remaining layers keep their idle values.
    EXPECT_EQ(progresses(*glyph), (std::vector<CGFloat>{1, 0, 1, 1, 1, 0}));
    // The end time comes from the 0.1 second call; the negative duration does not pull it earlier.
    // With the doubling hook in place it would be 0.2.
    EXPECT_EQ(glyph->fingerprintView()->progressAnimationsEndTime(), RunLoop::main().now() + 0.1);
}

// The lock page's dark look: a white fingerprint over faint white tracks.
TEST(GlyphView, DrawsAFingerprintInItsColours) {
    Ref<PKGlyphView> glyph = makeGlyph();
    Ref<UIColor> white = UIColor::whiteColor();
    send<void>(id(glyph), "setPrimaryColor:", white);
    send<void>(id(glyph), "setSecondaryColor:", UIColor::colorWithWhiteAlpha(1, 0.3));
    EXPECT_EQ(send<Ref<UIColor>>(id(glyph), "primaryColor"), white);
    // At scale 1 a pixel is a point, so the positions probed below can be read as points within
    // the glyph.
    Renderer renderer(1);

    // The outermost ridge loop crosses the glyph's middle row 5 points in from its left edge.
    const int ridgeX = 5, middle = 32;
    Surface idle = renderer.renderView(glyph.get());
    Pixel ridge = pixelAt(idle.get(), ridgeX, middle);
    EXPECT_GT(ridge.alpha, 200) << "drawn in the opaque primary colour";
    EXPECT_EQ(ridge.red, 255);
    EXPECT_EQ(pixelAt(idle.get(), 32, 25).alpha, 0) << "inside the innermost loop";
    EXPECT_EQ(pixelAt(idle.get(), 0, middle).alpha, 0) << "the match ring is not drawn yet";

    int completions = 0;
    setState(glyph, PKGlyphView::StateDone, NO, completions);
    Surface done = renderer.renderView(glyph.get());
    Pixel track = pixelAt(done.get(), ridgeX, middle);
    EXPECT_GT(track.alpha, 40);
    // The secondary colour's alpha of 0.3 is about 76 of 255, well inside these bounds. An opaque
    // ridge left behind would be above them and a missing track below.
    EXPECT_LT(track.alpha, 120) << "only the faint track is left";
    EXPECT_GT(pixelAt(done.get(), 0, middle).alpha, 200) << "the match ring";
}
