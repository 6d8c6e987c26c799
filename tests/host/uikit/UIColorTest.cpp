/*
 * Checks colour components as they come out of the named colours, the RGBA and white constructors,
 * and the Core Graphics colour behind them. The named colours are fetched by selector from the
 * class object, so their registration is tested along with their values.
 */
#include "host/uikit/UIColor.h"

#include <gtest/gtest.h>

TEST(UIColor, NamedColoursHaveUIKitsComponents) {
    struct Case {
        const char* selector;
        CGFloat r, g, b, a;
    };
    const Case cases[] = {
        {"blackColor", 0, 0, 0, 1},
        {"darkGrayColor", 1.0 / 3, 1.0 / 3, 1.0 / 3, 1},
        {"lightGrayColor", 2.0 / 3, 2.0 / 3, 2.0 / 3, 1},
        {"whiteColor", 1, 1, 1, 1},
        {"grayColor", 0.5, 0.5, 0.5, 1},
        {"redColor", 1, 0, 0, 1},
        {"greenColor", 0, 1, 0, 1},
        {"blueColor", 0, 0, 1, 1},
        {"cyanColor", 0, 1, 1, 1},
        {"yellowColor", 1, 1, 0, 1},
        {"magentaColor", 1, 0, 1, 1},
        {"orangeColor", 1, 0.5, 0, 1},
        {"purpleColor", 0.5, 0, 0.5, 1},
        {"brownColor", 0.6, 0.4, 0.2, 1},
        {"clearColor", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Ref<UIColor> color = send<Ref<UIColor>>(objc_getClass("UIColor"), c.selector);
        ASSERT_TRUE(color) << c.selector;
        // Starts at -1, which no component can have, so an output that was not written fails the
        // comparison.
        CGFloat r = -1, g = -1, b = -1, a = -1;
        EXPECT_TRUE(color->getRedGreenBlueAlpha(&r, &g, &b, &a)) << c.selector;
        // The tolerance is for fractions such as 1/3, which binary floating point cannot hold
        // exactly.
        EXPECT_NEAR(r, c.r, 1e-9) << c.selector;
        EXPECT_NEAR(g, c.g, 1e-9) << c.selector;
        EXPECT_NEAR(b, c.b, 1e-9) << c.selector;
        EXPECT_NEAR(a, c.a, 1e-9) << c.selector;
    }
}

TEST(UIColor, ComponentsStayInRangeAndReachTheCGColor) {
    // Three components lie outside 0 to 1 and are clamped: 1.5 to 1, -0.2 to 0 and the alpha of 2
    // to 1.
    Ref<UIColor> color = UIColor::colorWithRedGreenBlueAlpha(1.5, -0.2, 0.25, 2);
    CGColorRef cg = color->CGColor();
    EXPECT_EQ(cg->red(), 1);
    EXPECT_EQ(cg->green(), 0);
    EXPECT_EQ(cg->blue(), 0.25);
    EXPECT_EQ(cg->alpha(), 1);
    Ref<UIColor> dim = UIColor::colorWithWhiteAlpha(0.5, 0.1);
    CGFloat white = 0, alpha = 0;
    EXPECT_TRUE(dim->getWhiteAlpha(&white, &alpha));
    EXPECT_EQ(white, 0.5);
    EXPECT_EQ(alpha, 0.1);
    // Equality goes by value, since these are separately made colours. The gray below has the same
    // white of 0.5 and differs in its alpha of 1.
    EXPECT_TRUE(dim->isEqual(UIColor::colorWithWhiteAlpha(0.5, 0.1)));
    EXPECT_FALSE(dim->isEqual(UIColor::grayColor()));
}
