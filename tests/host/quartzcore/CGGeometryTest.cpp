/*
 * Checks the rectangle and affine transform functions on small values that can be worked out by
 * hand. Results that pass through a rotation are compared within 1e-9, since sines and cosines are
 * not exact, while plain rectangle arithmetic is compared exactly.
 */
#include "host/coregraphics/CGGeometry.h"

#include "host/coregraphics/CGAffineTransformParts.h"

#include <gtest/gtest.h>

namespace {

void expectNear(CGPoint actual, CGPoint expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

} // namespace

TEST(CGGeometry, RectanglesContainTheirMinimumEdgesOnly) {
    CGRect r = CGRectMake(10, 10, 20, 20);
    EXPECT_TRUE(CGRectContainsPoint(r, CGPointMake(10, 10)));
    // The right edge, 10 + 20 = 30, is already outside.
    EXPECT_FALSE(CGRectContainsPoint(r, CGPointMake(30, 15)));
    EXPECT_TRUE(CGRectContainsPoint(CGRectMake(30, 30, -20, -20), CGPointMake(15, 15)))
        << "negative sizes span";
    // The overlap runs from 25 to 30 across and from 10 to 15 down.
    EXPECT_EQ(CGRectIntersection(r, CGRectMake(25, 0, 10, 15)), CGRectMake(25, 10, 5, 5));
    // Rectangles that merely share the edge at x = 30 have no area in common.
    EXPECT_TRUE(CGRectIsEmpty(CGRectIntersection(r, CGRectMake(30, 10, 5, 5))));
    EXPECT_EQ(CGRectUnion(r, CGRectMake(0, 0, 1, 1)), CGRectMake(0, 0, 30, 30));
    EXPECT_EQ(CGRectInset(r, 5, 2), CGRectMake(15, 12, 10, 16));
}

TEST(CGGeometry, TransformsComposeInvertAndApply) {
    CGAffineTransform move = CGAffineTransformMakeTranslation(10, 0);
    CGAffineTransform turn = CGAffineTransformMakeRotation(M_PI_2);
    expectNear(CGPointApplyAffineTransform(CGPointMake(1, 0), CGAffineTransformConcat(move, turn)), {0, 11},
               "concat applies the first, then the second");
    expectNear(CGPointApplyAffineTransform(CGPointMake(1, 0), CGAffineTransformTranslate(turn, 10, 0)),
               {0, 11}, "translate prepends");
    // The scale is applied first, then the turn, then the move: (4, -7) becomes (8, -21), then
    // (21, 8), then (31, 8).
    CGAffineTransform both = CGAffineTransformScale(CGAffineTransformConcat(turn, move), 2, 3);
    CGPoint p = CGPointApplyAffineTransform(CGPointMake(4, -7), both);
    expectNear(CGPointApplyAffineTransform(p, CGAffineTransformInvert(both)), {4, -7}, "inverse undoes");
    CGAffineTransform flat = CGAffineTransformMakeScale(0, 1);
    EXPECT_EQ(CGAffineTransformInvert(flat), flat) << "a singular transform comes back unchanged";
    // A quarter turn takes (x, y) to (-y, x), so the box spans -20 to 0 across and its width and
    // height change places.
    CGRect box = CGRectApplyAffineTransform(CGRectMake(0, 0, 10, 20), turn);
    EXPECT_NEAR(box.origin.x, -20, 1e-9);
    EXPECT_NEAR(box.size.width, 20, 1e-9);
}

TEST(CGGeometry, TransformPartsRoundTrip) {
    // Rotating and scaling both prepend, so a point is scaled, then turned, then moved, which is
    // the order the parts are read back in.
    CGAffineTransform t = CGAffineTransformRotate(CGAffineTransformMakeTranslation(5, 6), 0.5);
    t = CGAffineTransformScale(t, 2, 3);
    CGAffineTransformParts parts = CGAffineTransformParts::of(t);
    EXPECT_NEAR(parts.rotation, 0.5, 1e-9);
    EXPECT_NEAR(parts.scaleX, 2, 1e-9);
    EXPECT_NEAR(parts.scaleY, 3, 1e-9);
    CGAffineTransform back = parts.transform();
    for (auto [a, b] : {std::pair{back.a, t.a}, {back.b, t.b}, {back.c, t.c}, {back.d, t.d}, {back.tx, t.tx}})
        EXPECT_NEAR(a, b, 1e-9);
}
