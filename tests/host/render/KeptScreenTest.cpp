/*
 * Checks that frames which may reuse kept pixels equal frames painted afresh. KeptTestScreen
 * builds a still home window and, above it, a window with a blur and a part under a lasting
 * animation. Each test renders several frames so there is something to keep, applies one Change,
 * and compares the next renderScreen with paintedAfresh from the same renderer. The first suite
 * renders without running the run loop between frames; the second runs it, so that the mover is
 * elsewhere while the parts under it stay the same.
 */
#include "host/foundation/RunLoop.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/render/Renderer.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"
#include "tests/host/render/PixelProbe.h"
#include "tests/support/TestNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

// 40 x 40 pixels at image scale 2 make a picture of 20 x 20 points, so the views that show it
// scale it up.
Ref<UIImage> squareImage(CGFloat red, CGFloat green, CGFloat blue) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    Ref<UIImage> image = UIImage::imageWithCGImageScaleOrientation(CGImage::fromSurface(surface), 2, 0);
    cairo_surface_destroy(surface);
    return image;
}

// A home screen of a kind: a gradient wallpaper, an icon, a name, a badge, a blurred strip; and a window
// above it as the overlay is: a dimming colour, a blur over the whole screen and a still note under a part
// that moves all the time, as the panel does.
struct KeptTestScreen {
    // The views are allocated here and most are set up in the constructor. A test reaches them
    // through these members to change one thing on a screen that is already showing.
    Ref<UIWindow> home = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    Ref<CAGradientLayer> wallpaper = alloc<CAGradientLayer>();
    Ref<UIImageView> icon = alloc<UIImageView>();
    Ref<UIImageView> glyph = alloc<UIImageView>();
    Ref<UILabel> name = alloc<UILabel>();
    Ref<UIView> badge = alloc<UIView>()->initWithFrame(CGRectMake(150, 90, 30, 30));
    Ref<_UIBackdropView> strip = alloc<_UIBackdropView>();
    Ref<UIWindow> above = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    Ref<_UIBackdropView> blur = alloc<_UIBackdropView>();
    Ref<UIView> note = alloc<UIView>()->initWithFrame(CGRectMake(380, 380, 100, 100));
    // Its rows, 400 to 450, lie within the note's, 380 to 480, so at the start of its slide it
    // covers part of the note.
    Ref<UIView> mover = alloc<UIView>()->initWithFrame(CGRectMake(400, 400, 50, 50));

    KeptTestScreen() {
        wallpaper->setFrame(home->bounds());
        wallpaper->setColors({CGColor::make(0.1, 0.2, 0.5, 1), CGColor::make(0.5, 0.1, 0.3, 1)});
        home->layer()->addSublayer(wallpaper);
        icon->initWithImage(squareImage(0, 0.8, 0.2));
        icon->setFrame(CGRectMake(100, 100, 76, 76));
        home->addSubview(icon);
        // A template image is drawn in the tint colour instead of its own. The glyph sets no tint,
        // so it takes the one set on a superview, which is how a tint on the home window becomes
        // visible.
        glyph->initWithImage(
            squareImage(1, 1, 1)->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate));
        glyph->setFrame(CGRectMake(300, 100, 40, 40));
        home->addSubview(glyph);
        name->initWithFrame(CGRectMake(80, 180, 116, 20));
        name->setText("Calendar");
        name->setTextColor(UIColor::whiteColor());
        home->addSubview(name);
        badge->setBackgroundColor(UIColor::redColor());
        badge->layer()->setCornerRadius(15);
        home->addSubview(badge);
        // Of the home window's contents, the wallpaper alone lies under the strip's rows, 600 to
        // 800. A change of the gradient must therefore pass through this blur too.
        strip->initWithFrameAutosizesToFitSuperviewSettings(CGRectMake(0, 600, 768, 200), NO,
                                                            _UIBackdropViewSettings::settingsForStyle(2030));
        home->addSubview(strip);
        home->setHidden(NO);

        // The higher level puts this window over the home window, whose pixels then pass through
        // its dimming and its blur.
        above->setWindowLevel(UIWindowLevelStatusBar);
        above->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, 0.3));
        blur->initWithFrameAutosizesToFitSuperviewSettings(above->bounds(), NO,
                                                           _UIBackdropViewSettings::settingsForStyle(3900));
        above->addSubview(blur);
        note->setBackgroundColor(UIColor::greenColor());
        above->addSubview(note);
        // Added after the blur and the note, so it is drawn over both. Whatever is below it in
        // this order can stay the same while it moves.
        mover->setBackgroundColor(UIColor::yellowColor());
        above->addSubview(mover);
        // 200 points in 1000 seconds is 0.2 points a second. The animation thus outlasts any test
        // here, and two frames drawn close together show the mover in practically the same place.
        Ref<CABasicAnimation> slide = CABasicAnimation::withKeyPath("position.x");
        slide->setFromValue(CGFloat(400));
        slide->setToValue(CGFloat(600));
        slide->setDuration(1000);
        mover->layer()->addAnimationForKey(slide, "slide");
        above->setHidden(NO);
    }
};

// One named change to a screen already showing. The name stands for the case in test output, since
// the function itself has nothing readable to print.
struct Change {
    std::string name;
    std::function<void(KeptTestScreen&)> apply;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the
    // object's raw bytes.
    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

// What the device draws with nothing kept: every window painted afresh.
Surface paintedAfresh(const Renderer& renderer) {
    // Each window's level is below infinity, so none is left out.
    return renderer.renderWindowsBelow(std::numeric_limits<CGFloat>::infinity());
}

// Adds nothing to the base; a fixture class of its own gives this suite its own list of changes.
class KeptScreenChange : public testing::TestWithParam<Change> {};

} // namespace

// The still home screen is copied from the last frames; any change to what it shows is drawn at the next
// frame, exactly as a frame drawn afresh shows it.
TEST_P(KeptScreenChange, ShowsAtTheNextFrame) {
    KeptTestScreen screen;
    const Renderer renderer(2);
    // These frames are thrown away. They give the renderer repeated, unchanged content to keep, so
    // that the frame compared next is not the first one drawn.
    for (int frame = 0; frame < 3; ++frame)
        renderer.renderScreen();
    const Surface before = renderer.renderScreen();
    // Kept and fresh drawing must agree before the change. Otherwise a difference found later
    // could not be put down to the change, so the test stops here.
    ASSERT_TRUE(samePixels(before.get(), paintedAfresh(renderer).get()));

    GetParam().apply(screen);

    const Surface after = renderer.renderScreen();
    // Both checks are needed. A change that altered no pixel would pass the comparison with a
    // fresh frame without testing anything, and a frame that differs from the last one may still
    // hold stale parts.
    EXPECT_FALSE(samePixels(after.get(), before.get())) << "the change shows";
    EXPECT_TRUE(samePixels(after.get(), paintedAfresh(renderer).get()));
}

// The cases reach the screen by different ways: through a view's own content, through its layer,
// through the tree of views, through a value inherited from a superview, and through an animation.
// Each must make the renderer give up what it kept. A new property that affects drawing needs a
// case here.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptScreenChange,
    testing::Values(
        Change{"label text", [](KeptTestScreen& s) { s.name->setText("Contacts"); }},
        Change{"label colour", [](KeptTestScreen& s) { s.name->setTextColor(UIColor::blackColor()); }},
        Change{
            "label font",
            [](KeptTestScreen& s) { s.name->setFont(UIFont::fontWithNameSize("HelveticaNeue-Bold", 20)); }},
        Change{"image", [](KeptTestScreen& s) { s.icon->setImage(squareImage(0.9, 0.1, 0.1)); }},
        Change{"tint from a superview", [](KeptTestScreen& s) { s.home->setTintColor(UIColor::redColor()); }},
        Change{"frame", [](KeptTestScreen& s) { s.icon->setFrame(CGRectMake(120, 100, 76, 76)); }},
        Change{"hidden", [](KeptTestScreen& s) { s.badge->setHidden(YES); }},
        Change{"alpha", [](KeptTestScreen& s) { s.badge->setAlpha(0.5); }},
        Change{"background colour",
               [](KeptTestScreen& s) { s.badge->setBackgroundColor(UIColor::blueColor()); }},
        Change{"corner radius", [](KeptTestScreen& s) { s.badge->layer()->setCornerRadius(0); }},
        Change{"border", [](KeptTestScreen& s) { s.badge->layer()->setBorderWidth(3); }},
        Change{"shadow", [](KeptTestScreen& s) { s.badge->layer()->setShadowOpacity(1); }},
        Change{"gradient colours",
               [](KeptTestScreen& s) {
                   s.wallpaper->setColors({CGColor::make(0, 0, 0, 1), CGColor::make(1, 1, 1, 1)});
               }},
        Change{"subview added",
               [](KeptTestScreen& s) {
                   // Columns 500 to 540 are free of the icon and the glyph, so the view covers
                   // wallpaper alone.
                   Ref<UIView> view = alloc<UIView>()->initWithFrame(CGRectMake(500, 100, 40, 40));
                   view->setBackgroundColor(UIColor::greenColor());
                   s.home->addSubview(view);
               }},
        Change{"subview removed", [](KeptTestScreen& s) { s.icon->removeFromSuperview(); }},
        Change{"below a backdrop",
               [](KeptTestScreen& s) {
                   // The strip itself is untouched. Its blur must be made again because the pixels
                   // it reads have changed.
                   s.wallpaper->setColors({CGColor::make(1, 1, 1, 1), CGColor::make(1, 1, 1, 1)});
               }},
        Change{"backdrop settings",
               [](KeptTestScreen& s) {
                   // The reverse of the case before: the pixels below stay the same and the
                   // backdrop's own settings change.
                   s.strip->transitionToSettings(_UIBackdropViewSettings::settingsForStyle(2060));
               }},
        Change{"animation started",
               [](KeptTestScreen& s) {
                   // No property of the icon's layer is set here. The opacity shown differs from
                   // the stored one because of the animation alone, so noticing changed properties
                   // would not be enough.
                   Ref<CABasicAnimation> fade = CABasicAnimation::withKeyPath("opacity");
                   fade->setFromValue(CGFloat(0.2));
                   fade->setToValue(CGFloat(1));
                   fade->setDuration(10);
                   s.icon->layer()->addAnimationForKey(fade, "fade");
               }}),
    NamedCase());

namespace {

// Frames as a 120 Hz screen draws them would move the mover by less than a pixel: a long step shows it move.
Surface frameAfterAStep(const Renderer& renderer) {
    // Five seconds at 0.2 points a second move the mover by 1 point, which is 2 pixels at scale 2.
    RunLoop::main().runFor(5);
    return renderer.renderScreen();
}

// Kept apart from KeptScreenChange because its changes are mostly to the upper window and its test
// lets time pass between frames.
class KeptPartChange : public testing::TestWithParam<Change> {};

} // namespace

// While the mover moves, the parts of its window under it (the dimming, the blur, the note) are copied with
// the home screen; a change to any of them shows at the next frame, exactly as a frame drawn afresh shows it.
TEST_P(KeptPartChange, ShowsAtTheNextFrameWhileThePartAboveMoves) {
    KeptTestScreen screen;
    const Renderer renderer(2);
    Surface before = frameAfterAStep(renderer);
    // Each frame is compared, not just the last, as the renderer may paint a part in one frame,
    // keep it in the next and copy it in a third. The mover also uncovers a different strip of the
    // note each time.
    for (int frame = 0; frame < 3; ++frame) {
        before = frameAfterAStep(renderer);
        ASSERT_TRUE(samePixels(before.get(), paintedAfresh(renderer).get())) << "frame " << frame;
    }

    GetParam().apply(screen);

    // Rendered without a step in between, so the difference from the frame before comes from the
    // change and not from the mover.
    const Surface after = renderer.renderScreen();
    EXPECT_FALSE(samePixels(after.get(), before.get())) << "the change shows";
    EXPECT_TRUE(samePixels(after.get(), paintedAfresh(renderer).get()));
    // One more step checks what was kept after the change: as the mover goes on, the pixels it
    // uncovers must already be the new ones.
    const Surface next = frameAfterAStep(renderer);
    EXPECT_TRUE(samePixels(next.get(), paintedAfresh(renderer).get()));
}

// Most cases change the upper window: its own layer, its blur, the note, or the views in it. The
// last one changes the badge in the home window, which is seen through the upper window's dimming
// and blur, so these have to follow as well.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPartChange,
    testing::Values(
        Change{"dimming colour",
               [](KeptTestScreen& s) {
                   s.above->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0, 0, 0, 0.3));
               }},
        Change{"window border", [](KeptTestScreen& s) { s.above->layer()->setBorderWidth(8); }},
        Change{"window alpha", [](KeptTestScreen& s) { s.above->setAlpha(0.5); }},
        Change{"blur settings",
               [](KeptTestScreen& s) {
                   s.blur->transitionToSettings(_UIBackdropViewSettings::settingsForStyle(2030));
               }},
        Change{"note colour", [](KeptTestScreen& s) { s.note->setBackgroundColor(UIColor::blueColor()); }},
        Change{"note removed", [](KeptTestScreen& s) { s.note->removeFromSuperview(); }},
        Change{"view added under the mover",
               [](KeptTestScreen& s) {
                   // Rows 300 to 340 are clear of the mover's 400 to 450, so the new view is never
                   // hidden by it.
                   Ref<UIView> view = alloc<UIView>()->initWithFrame(CGRectMake(600, 300, 40, 40));
                   view->setBackgroundColor(UIColor::redColor());
                   // Placed under the mover in drawing order, the view joins the parts that stay
                   // still; added on top, it would test something else.
                   s.above->insertSubviewBelowSubview(view, s.mover);
               }},
        Change{"home below", [](KeptTestScreen& s) { s.badge->setBackgroundColor(UIColor::blueColor()); }}),
    NamedCase());
