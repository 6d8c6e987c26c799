/*
 * Checks where an image's rectangle lands within given bounds for each content mode number, and
 * that an image with no width gets an empty rectangle. The bounds start at (10, 20), so a result
 * that forgets the origin fails.
 */
#include "host/render/ContentModeLayout.h"

#include <gtest/gtest.h>

TEST(ContentModeLayout, PlacesAnImageAsUIKitDoes) {
    const CGRect bounds = CGRectMake(10, 20, 100, 50);
    const CGSize wide = CGSizeMake(40, 10);
    const CGSize tall = CGSizeMake(10, 100);
    struct Case {
        NSInteger mode;
        CGSize image;
        CGRect expected;
    };
    // The wide image's ratios to the bounds are 100/40 = 2.5 and 50/10 = 5. Fit takes the smaller,
    // giving 100 by 25 at y = 20 + (50 - 25)/2 = 32.5; fill takes the larger, giving 200 by 50.
    // Modes 4 to 12 keep the image's size, and numbers outside the known range fill the bounds.
    const Case cases[] = {
        {0, wide, bounds},
        {3, wide, bounds},
        {1, wide, CGRectMake(10, 32.5, 100, 25)},   // fit: as wide as the bounds
        {1, tall, CGRectMake(57.5, 20, 5, 50)},     // fit: as tall as the bounds
        {2, wide, CGRectMake(-40, 20, 200, 50)},    // fill: overflows left and right
        {2, tall, CGRectMake(10, -455, 100, 1000)}, // fill: overflows above and below
        {4, wide, CGRectMake(40, 40, 40, 10)},
        {5, wide, CGRectMake(40, 20, 40, 10)},
        {6, wide, CGRectMake(40, 60, 40, 10)},
        {7, wide, CGRectMake(10, 40, 40, 10)},
        {8, wide, CGRectMake(70, 40, 40, 10)},
        {9, wide, CGRectMake(10, 20, 40, 10)},
        {10, wide, CGRectMake(70, 20, 40, 10)},
        {11, wide, CGRectMake(10, 60, 40, 10)},
        {12, wide, CGRectMake(70, 60, 40, 10)},
        {99, wide, bounds},
        {-1, wide, bounds},
    };
    for (const Case& c : cases) {
        const CGRect rect = imageRectForContentMode(c.mode, c.image, bounds);
        EXPECT_DOUBLE_EQ(rect.origin.x, c.expected.origin.x) << c.mode;
        EXPECT_DOUBLE_EQ(rect.origin.y, c.expected.origin.y) << c.mode;
        EXPECT_DOUBLE_EQ(rect.size.width, c.expected.size.width) << c.mode;
        EXPECT_DOUBLE_EQ(rect.size.height, c.expected.size.height) << c.mode;
    }
}

TEST(ContentModeLayout, AnImageWithoutPixelsTakesNoRoom) {
    // The ratio to a width of 0 is not finite, yet the size must still come out as exactly 0.
    const CGRect rect = imageRectForContentMode(1, CGSizeMake(0, 10), CGRectMake(5, 5, 50, 50));
    EXPECT_EQ(rect.size.width, 0);
    EXPECT_EQ(rect.size.height, 0);
}
