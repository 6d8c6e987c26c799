/*
 * Splits an affine transform into translation, rotation and two scales, and builds it back; shear
 * has no field, so it is lost on the way.
 */
#include "host/coregraphics/CGAffineTransformParts.h"

CGAffineTransformParts CGAffineTransformParts::of(const CGAffineTransform& t) {
    CGFloat scaleX = std::hypot(t.a, t.b);
    CGFloat rotation = std::atan2(t.b, t.a);
    CGFloat determinant = t.a * t.d - t.b * t.c;
    // The determinant carries a mirror's sign: a = 1, d = -1 gives scaleY -1. A zero scaleX cannot
    // divide it, so the length of (c, d) is used.
    CGFloat scaleY = scaleX == 0 ? std::hypot(t.c, t.d) : determinant / scaleX;
    return {t.tx, t.ty, rotation, scaleX, scaleY};
}

CGAffineTransform CGAffineTransformParts::transform() const {
    CGAffineTransform t = CGAffineTransformConcat(CGAffineTransformMakeScale(scaleX, scaleY),
                                                  CGAffineTransformMakeRotation(rotation));
    t.tx = translationX;
    t.ty = translationY;
    return t;
}
