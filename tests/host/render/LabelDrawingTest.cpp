/*
 * Checks where UILabel text lands by rendering labels and measuring the box around their visible
 * pixels. makeLabel builds a label, inkOf renders it and returns the box, and the tests compare
 * that with the label's bounds, allowing a few pixels because glyphs do not fill their advance
 * exactly. Box values are in pixels, so tests at scale 2 write their limits as 2 times points.
 */
#include "host/render/Renderer.h"
#include "host/uikit/UILabel.h"
#include "tests/host/render/PixelProbe.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The columns and rows of a label's drawing that hold ink.
struct Ink {
    // The starting values lie beyond any pixel, so the first ink found replaces all four. If none
    // is found, right stays -1 and any() is false.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool any() const { return right >= 0; }
};

Ink inkOf(UILabel* label, CGFloat scale = 1) {
    Surface surface = Renderer(scale).renderView(label);
    Ink ink;
    for (int y = 0; y < cairo_image_surface_get_height(surface.get()); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface.get()); ++x) {
            // Faint pixels at the antialiased edges of glyphs do not count, which keeps the box
            // tight.
            if (pixelAt(surface.get(), x, y).alpha < 100)
                continue;
            ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                   std::max(ink.bottom, y)};
        }
    }
    return ink;
}

Ref<UILabel> makeLabel(CGRect frame, const std::string& text) {
    Ref<UILabel> label = alloc<UILabel>();
    label->initWithFrame(frame);
    label->setText(text);
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 20));
    return label;
}

} // namespace

TEST(LabelDrawing, AlignmentPlacesTheTextAcrossTheBounds) {
    Ref<UILabel> label = makeLabel(CGRectMake(0, 0, 300, 40), "Mail");
    // Sizing to fit is used just to measure the text's natural width; the frame is then put back
    // to 300 points so there is space to align in.
    label->sizeToFit();
    const CGFloat textWidth = label->bounds().size.width;
    label->setFrame(CGRectMake(0, 0, 300, 40));
    struct Case {
        NSInteger alignment;
        CGFloat expectedLeft;
    };
    // For text 40 points wide, the left edges would be 0, 130, 260 and 0. Natural alignment
    // follows the script, and Latin text starts at the left.
    const Case cases[] = {{NSTextAlignmentLeft, 0},
                          {NSTextAlignmentCenter, (300 - textWidth) / 2},
                          {NSTextAlignmentRight, 300 - textWidth},
                          {NSTextAlignmentNatural, 0}};
    for (const Case& c : cases) {
        label->setTextAlignment(c.alignment);
        const Ink ink = inkOf(label.get());
        ASSERT_TRUE(ink.any());
        EXPECT_NEAR(ink.left, c.expectedLeft, 4) << c.alignment;
        EXPECT_NEAR(ink.right, c.expectedLeft + textWidth, 5) << c.alignment;
    }
}

TEST(LabelDrawing, LongTextIsCutToTheBoundsAndTheLineLimit) {
    const std::string text = "An application with a name far too long for its tile";
    Ref<UILabel> oneLine = makeLabel(CGRectMake(0, 0, 120, 60), text);
    oneLine->setLineBreakMode(NSLineBreakByTruncatingMiddle);
    // Upper and lower limits work together: the ink must stay within 120 points yet pass 100, so
    // cutting the text much too short fails as well.
    const Ink truncated = inkOf(oneLine.get(), 2);
    EXPECT_LE(truncated.right, 2 * 120);
    EXPECT_GT(truncated.right, 2 * 100) << "the truncated line still fills the width";
    EXPECT_LT(truncated.bottom - truncated.top, 2 * 25) << "one line";

    Ref<UILabel> twoLines = makeLabel(CGRectMake(0, 0, 120, 200), text);
    twoLines->setNumberOfLines(2);
    const Ink wrapped = inkOf(twoLines.get(), 2);
    EXPECT_GT(wrapped.bottom - wrapped.top, 2 * 30) << "two lines";
    EXPECT_LT(wrapped.bottom - wrapped.top, 2 * 50) << "not more";
    // Centred vertically in the tall bounds.
    EXPECT_NEAR(wrapped.top + wrapped.bottom, 2 * 200, 2 * 12);

    Ref<UILabel> allLines = makeLabel(CGRectMake(0, 0, 120, 200), text);
    // Zero lifts the line limit. The ink must then be taller than 60 points, more than the 50
    // allowed for two lines above.
    allLines->setNumberOfLines(0);
    EXPECT_GT(inkOf(allLines.get(), 2).bottom - inkOf(allLines.get(), 2).top, 2 * 60)
        << "as many lines as needed";
}

TEST(LabelDrawing, TextColourAndEmptyLabels) {
    Ref<UILabel> label = makeLabel(CGRectMake(0, 0, 100, 30), "Wi");
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Bold", 28));
    label->setTextColor(UIColor::redColor());
    Surface surface = Renderer(1).renderView(label.get());
    bool red = false;
    // Row 15 crosses the middle of the 30-point label. The heavy strokes of this large font should
    // cover at least one pixel fully, where the colour is unblended red.
    for (int x = 0; x < 100 && !red; ++x) {
        const Pixel p = pixelAt(surface.get(), x, 15);
        red = p.alpha == 255 && p.red == 255 && p.green == 0;
    }
    EXPECT_TRUE(red);

    label->setText("");
    EXPECT_FALSE(inkOf(label.get()).any());
    label->setText("text");
    // There is text again but no width to draw it in, so rendering must cope with an empty area
    // and leave no ink.
    label->setFrame(CGRectMake(0, 0, 0, 30));
    EXPECT_FALSE(inkOf(label.get()).any());
}
