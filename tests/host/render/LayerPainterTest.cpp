/*
 * Checks how a layer tree turns into pixels. A typical test builds a few CALayers with makeLayer,
 * hands the top one to Renderer(scale).renderLayer with a canvas size in points, and probes single
 * pixels of the returned Surface with pixelAt. Probe points keep some distance from a shape's
 * edge, so antialiasing does not decide the result. Coordinates are canvas points with y growing
 * downwards; at scale 2 they are doubled before a pixel is read.
 */
#include "host/foundation/RunLoop.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/render/Renderer.h"
#include "tests/host/render/PixelProbe.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

CGColorRef rgba(CGFloat r, CGFloat g, CGFloat b, CGFloat a = 1) {
    return CGColor::make(r, g, b, a);
}

// Without a colour the background is null, so the layer paints nothing of its own and serves as a
// plain container for sublayers.
Ref<CALayer> makeLayer(CGRect frame, CGColorRef color = nullptr) {
    Ref<CALayer> layer = CALayer::layer();
    layer->setFrame(frame);
    layer->setBackgroundColor(color);
    return layer;
}

} // namespace

TEST(LayerPainter, RoundedCornersClipTheBackgroundAndMaskedSublayers) {
    Ref<CALayer> root = makeLayer(CGRectMake(10, 10, 40, 40), rgba(1, 0, 0));
    root->setCornerRadius(20);
    root->setMasksToBounds(YES);
    // On the canvas this covers x 30 to 70 and y 0 to 60, so it sticks out of root at the top,
    // right and bottom. Radius 20 on a 40-point square leaves a disc centred at (30, 30): (48, 12)
    // is about 25 points away and thus cut, (45, 30) is 15 away and shows.
    root->addSublayer(makeLayer(CGRectMake(20, -10, 40, 60), rgba(0, 0, 1)));

    for (CGFloat scale : {1.0, 2.0}) {
        Surface surface = Renderer(scale).renderLayer(root.get(), CGSizeMake(60, 60));
        auto at = [&](double x, double y) { return pixelAt(surface.get(), int(x * scale), int(y * scale)); };
        EXPECT_EQ(at(20, 30).red, 255) << scale;
        EXPECT_EQ(at(11, 11).alpha, 0) << "the rounded corner is clear";
        EXPECT_EQ(at(45, 30).blue, 255) << "the sublayer shows inside";
        EXPECT_EQ(at(48, 12).alpha, 0) << "the sublayer is cut at the corner";
        EXPECT_EQ(at(55, 30).alpha, 0) << "the sublayer is cut at the edge";
        EXPECT_EQ(at(5, 30).alpha, 0);
    }
}

TEST(LayerPainter, BordersLieInsideTheBoundsAboveSublayers) {
    Ref<CALayer> root = makeLayer(CGRectMake(0, 0, 40, 40), rgba(1, 1, 1));
    root->setBorderWidth(4);
    root->setBorderColor(rgba(0, 1, 0));
    // The sublayer shares the corner with the 4-point border, so (1, 1) lies in both and tells
    // which is painted last.
    root->addSublayer(makeLayer(CGRectMake(0, 0, 20, 20), rgba(0, 0, 1)));

    Surface surface = Renderer(1).renderLayer(root.get(), CGSizeMake(40, 40));
    EXPECT_EQ(pixelAt(surface.get(), 1, 1).green, 255);
    EXPECT_EQ(pixelAt(surface.get(), 1, 1).blue, 0) << "the border covers the sublayer";
    EXPECT_EQ(pixelAt(surface.get(), 38, 20).green, 255);
    EXPECT_EQ(pixelAt(surface.get(), 30, 30).red, 255) << "inside the border the background shows";
    EXPECT_EQ(pixelAt(surface.get(), 10, 10).blue, 255);
}

TEST(LayerPainter, TransformsTurnAboutTheAnchorPoint) {
    // A bar 40 wide and 10 high centred at (50, 50), turned a quarter, stands 10 wide and 40 high.
    Ref<CALayer> bar = makeLayer(CGRectMake(30, 45, 40, 10), rgba(0, 0, 0));
    bar->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    Surface turned = Renderer(1).renderLayer(bar.get(), CGSizeMake(100, 100));
    EXPECT_EQ(pixelAt(turned.get(), 50, 33).alpha, 255);
    EXPECT_EQ(pixelAt(turned.get(), 35, 50).alpha, 0);

    // With the anchor at the bar's left end, the turn swings it down from there.
    bar->setAnchorPoint(CGPointMake(0, 0.5));
    // The position says where the anchor point lies in the parent, so it moves to the left end as
    // well. The turned bar then spans x 25 to 35 and y 50 to 90.
    bar->setPosition(CGPointMake(30, 50));
    Surface swung = Renderer(1).renderLayer(bar.get(), CGSizeMake(100, 100));
    EXPECT_EQ(pixelAt(swung.get(), 30, 85).alpha, 255);
    EXPECT_EQ(pixelAt(swung.get(), 30, 45).alpha, 0);
    EXPECT_EQ(pixelAt(swung.get(), 60, 50).alpha, 0);

    // Bounds origin shifts the content, as a scroll view's offset does.
    Ref<CALayer> scroller = makeLayer(CGRectMake(0, 0, 100, 100));
    scroller->addSublayer(makeLayer(CGRectMake(50, 0, 10, 10), rgba(0, 0, 0)));
    // With the origin at x 40, the sublayer at x 50 to 60 appears at 10 to 20; x 55 is where it
    // would be without the shift.
    scroller->setBounds(CGRectMake(40, 0, 100, 100));
    Surface scrolled = Renderer(1).renderLayer(scroller.get(), CGSizeMake(100, 100));
    EXPECT_EQ(pixelAt(scrolled.get(), 15, 5).alpha, 255);
    EXPECT_EQ(pixelAt(scrolled.get(), 55, 5).alpha, 0);
}

TEST(LayerPainter, OpacityAppliesToTheWholeGroup) {
    Ref<CALayer> group = makeLayer(CGRectMake(0, 0, 30, 10));
    group->addSublayer(makeLayer(CGRectMake(0, 0, 20, 10), rgba(0, 0, 0)));
    group->addSublayer(makeLayer(CGRectMake(10, 0, 20, 10), rgba(0, 0, 0)));
    group->setOpacity(0.5);

    Surface surface = Renderer(1).renderLayer(group.get(), CGSizeMake(30, 10));
    // Overlapping sublayers do not add up: the group is flattened, then faded.
    EXPECT_NEAR(pixelAt(surface.get(), 5, 5).alpha, 128, 1);
    // Here both sublayers lie on top of each other. Fading each one by itself would give 1 - 0.5 *
    // 0.5 = 0.75, an alpha near 191 instead of 128.
    EXPECT_NEAR(pixelAt(surface.get(), 15, 5).alpha, 128, 1);

    Ref<CALayer> hidden = makeLayer(CGRectMake(0, 0, 30, 10), rgba(0, 0, 0));
    hidden->setHidden(YES);
    EXPECT_EQ(pixelAt(Renderer(1).renderLayer(hidden.get(), CGSizeMake(30, 10)).get(), 5, 5).alpha, 0);
}

TEST(LayerPainter, AGlowColoursPixelsOutsideTheShape) {
    Ref<CALayer> item = makeLayer(CGRectMake(40, 40, 20, 20), rgba(1, 1, 1));
    item->setShadowColor(rgba(0, 1, 0));
    item->setShadowOpacity(1);
    item->setShadowRadius(13);
    item->setShadowOffset(CGSizeMake(0, 0));
    // The path is in the layer's own coordinates, hence the origin at 0 and not at 40.
    item->setShadowPath(CGPath::withRect(CGRectMake(0, 0, 20, 20)));

    for (CGFloat scale : {1.0, 2.0}) {
        Surface surface = Renderer(scale).renderLayer(item.get(), CGSizeMake(100, 100));
        auto at = [&](double x, double y) { return pixelAt(surface.get(), int(x * scale), int(y * scale)); };
        EXPECT_EQ(at(50, 50).red, 255) << "the layer itself lies above its glow";
        // These lie 3 and 12 points beyond the right edge at x 60. Pixel components are
        // unpremultiplied, so green stays 255 however faint the glow is, and alpha shows the
        // fading.
        const Pixel near = at(63, 50), far = at(72, 50);
        EXPECT_EQ(near.green, 255) << near;
        EXPECT_EQ(near.red, 0) << near;
        EXPECT_GT(near.alpha, far.alpha) << "the glow fades with distance";
        EXPECT_GT(far.alpha, 0) << far;
        EXPECT_EQ(at(99, 50).alpha, 0);
    }

    // Without a path the shadow follows what the layer shows: a round layer casts a round shadow.
    item->setShadowPath(nullptr);
    item->setShadowRadius(2);
    item->setCornerRadius(10);
    item->setShadowOffset(CGSizeMake(0, 6));
    Surface round = Renderer(1).renderLayer(item.get(), CGSizeMake(100, 100));
    EXPECT_GT(pixelAt(round.get(), 50, 63).alpha, 100) << "below the layer, moved by the offset";
    EXPECT_EQ(pixelAt(round.get(), 50, 37).alpha, 0) << "nothing above it";
    // The round shadow is centred at (50, 56) with radius 10, and this point is about 12 away,
    // reached by the blur alone. A square shadow would cover it.
    EXPECT_LT(pixelAt(round.get(), 41, 64).alpha, 40) << "the corners are round";
}

TEST(LayerPainter, DrawsThePresentationValuesAtTheCurrentTime) {
    Ref<CALayer> layer = makeLayer(CGRectMake(0, 0, 10, 10), rgba(0, 0, 0));
    Ref<CABasicAnimation> fade = CABasicAnimation::withKeyPath("opacity");
    fade->setFromValue(CAValue(0.0));
    fade->setToValue(CAValue(1.0));
    fade->setDuration(1);
    // Linear timing makes the opacity equal the elapsed fraction: 0.25 s gives 0.25 * 255, about
    // 64, and 0.75 s in total gives about 191.
    fade->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear).get());
    layer->addAnimationForKey(fade, "fade");

    RunLoop::main().runFor(0.25);
    EXPECT_NEAR(pixelAt(Renderer(1).renderLayer(layer.get(), CGSizeMake(10, 10)).get(), 5, 5).alpha, 64, 2);
    RunLoop::main().runFor(0.5);
    EXPECT_NEAR(pixelAt(Renderer(1).renderLayer(layer.get(), CGSizeMake(10, 10)).get(), 5, 5).alpha, 191, 2);
    RunLoop::main().runFor(1);
    EXPECT_EQ(pixelAt(Renderer(1).renderLayer(layer.get(), CGSizeMake(10, 10)).get(), 5, 5).alpha, 255);
}

TEST(LayerPainter, AGradientLayerFillsItsBoundsAlongItsAxis) {
    Ref<CAGradientLayer> gradient = CAGradientLayer::layer();
    gradient->setFrame(CGRectMake(0, 0, 100, 10));
    gradient->setColors({rgba(1, 0, 0), rgba(0, 0, 1)});
    // The axis runs from x 20 to 80. The centre of pixel 50 is at 50.5, a little past half-way,
    // which gives red about 125 and blue about 130, hence the tolerance of 3.
    gradient->setStartPoint(CGPointMake(0.2, 0.5));
    gradient->setEndPoint(CGPointMake(0.8, 0.5));

    Surface surface = Renderer(1).renderLayer(gradient.get(), CGSizeMake(100, 10));
    EXPECT_EQ(pixelAt(surface.get(), 5, 5).red, 255) << "the end colours carry on past the end points";
    EXPECT_EQ(pixelAt(surface.get(), 95, 5).blue, 255);
    const Pixel middle = pixelAt(surface.get(), 50, 5);
    EXPECT_NEAR(middle.red, 128, 3);
    EXPECT_NEAR(middle.blue, 128, 3);
}

TEST(LayerPainter, ALayerWithoutNumbersIsLeftOutAndTheRestDrawn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Ref<CALayer> root = makeLayer(CGRectMake(0, 0, 20, 10));
    root->setOpacity(0.9);
    Ref<CALayer> broken = makeLayer(CGRectMake(0, 0, 10, 10), rgba(1, 0, 0));
    broken->setPosition(CGPointMake(nan, 5));
    root->addSublayer(broken);
    Ref<CALayer> flat = makeLayer(CGRectMake(0, 0, 10, 10), rgba(1, 0, 0));
    // A scale of 0 squashes the layer to no width and gives a matrix without an inverse, which
    // cairo answers with an error that sticks to its context. Both bad layers precede the blue
    // one, so an error carried over would lose the blue pixels.
    flat->setTransform(CGAffineTransformMakeScale(0, 1));
    root->addSublayer(flat);
    root->addSublayer(makeLayer(CGRectMake(10, 0, 10, 10), rgba(0, 0, 1)));

    Surface surface = Renderer(1).renderLayer(root.get(), CGSizeMake(20, 10));
    EXPECT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(pixelAt(surface.get(), 5, 5).alpha, 0);
    EXPECT_EQ(pixelAt(surface.get(), 15, 5).blue, 255);
    EXPECT_NEAR(pixelAt(surface.get(), 15, 5).alpha, 230, 1);
}

TEST(LayerPainter, APatternColourTilesItsImageAtItsSizeInPoints) {
    // A 4 x 4 pixel image at scale 2: 2 x 2 points, its left half red and right half blue.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(tile);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 2, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 2, 0, 2, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    Ref<CALayer> layer =
        makeLayer(CGRectMake(0, 0, 8, 2), CGColor::makePattern(CGImage::fromSurface(tile), 2));
    // The test drops its reference before rendering, so the pattern's image has to keep the pixels
    // alive itself.
    cairo_surface_destroy(tile);

    // Image scale and render scale are both 2, so one image pixel meets one device pixel and the
    // colours can be compared exactly. The pattern repeats every 4 pixels: x 5 gives 5 % 4 = 1,
    // red; x 6 gives 2, blue.
    Surface surface = Renderer(2).renderLayer(layer.get(), CGSizeMake(8, 2));
    for (int x = 0; x < 16; ++x) {
        const Pixel p = pixelAt(surface.get(), x, 1);
        EXPECT_EQ(p.red, x % 4 < 2 ? 255 : 0) << x;
        EXPECT_EQ(p.blue, x % 4 < 2 ? 0 : 255) << x;
    }
}
