/*
 * Rectangle and affine-transform arithmetic on values passed by copy, with no shared state. The
 * edge, comparison and combining functions read a rectangle through CGRectStandardize first, so a
 * negative size gives the same answer as the area it spans. Transforms multiply as row vectors,
 * and the translate, scale and rotate helpers put their new step in front of the existing
 * transform by passing it first to CGAffineTransformConcat.
 */
#include "host/coregraphics/CGGeometry.h"

#include <algorithm>
#include <span>

CGRect CGRectStandardize(CGRect rect) {
    if (rect.size.width < 0) {
        // The origin moves while the width is still negative: x 10 with width -4 becomes x 6 with
        // width 4. Flipping the sign first would move it the wrong way.
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

CGFloat CGRectGetMinX(CGRect rect) {
    return CGRectStandardize(rect).origin.x;
}
CGFloat CGRectGetMidX(CGRect rect) {
    // Needs no standardizing, since the centre is the same either way: x 10 with width -4 gives 8,
    // and so does x 6 with width 4.
    return rect.origin.x + rect.size.width / 2;
}
CGFloat CGRectGetMaxX(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    return r.origin.x + r.size.width;
}
CGFloat CGRectGetMinY(CGRect rect) {
    return CGRectStandardize(rect).origin.y;
}
CGFloat CGRectGetMidY(CGRect rect) {
    return rect.origin.y + rect.size.height / 2;
}
CGFloat CGRectGetMaxY(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    return r.origin.y + r.size.height;
}

bool CGRectIsEmpty(CGRect rect) {
    // Only an exact zero counts; a negative size still spans an area and is not empty.
    return rect.size.width == 0 || rect.size.height == 0;
}

bool CGRectEqualToRect(CGRect a, CGRect b) {
    return CGRectStandardize(a) == CGRectStandardize(b);
}

bool CGRectContainsPoint(CGRect rect, CGPoint point) {
    CGRect r = CGRectStandardize(rect);
    return point.x >= r.origin.x && point.x < r.origin.x + r.size.width && point.y >= r.origin.y &&
           point.y < r.origin.y + r.size.height;
}

CGRect CGRectIntersection(CGRect a, CGRect b) {
    CGFloat minX = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat minY = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
    CGFloat maxX = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
    CGFloat maxY = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
    // Rectangles that merely touch do not meet: spans 0 to 4 and 4 to 8 give maxX 4 and minX 4.
    if (maxX <= minX || maxY <= minY)
        return CGRectZero;
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectUnion(CGRect a, CGRect b) {
    // An empty rectangle adds nothing, wherever its origin lies. CGPath::boundingBox relies on
    // this when it starts from CGRectZero.
    if (CGRectIsEmpty(a))
        return CGRectStandardize(b);
    if (CGRectIsEmpty(b))
        return CGRectStandardize(a);
    CGFloat minX = std::min(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat minY = std::min(CGRectGetMinY(a), CGRectGetMinY(b));
    CGFloat maxX = std::max(CGRectGetMaxX(a), CGRectGetMaxX(b));
    CGFloat maxY = std::max(CGRectGetMaxY(a), CGRectGetMaxY(b));
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectInset(CGRect rect, CGFloat dx, CGFloat dy) {
    CGRect r = CGRectStandardize(rect);
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // Width 10 inset by 5 keeps a zero width at its place, but by 6 it would be -2, which later
    // calls would read as a flipped rectangle. Negative insets grow the rectangle.
    if (r.size.width < 0 || r.size.height < 0)
        return CGRectZero;
    return r;
}

CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy) {
    rect.origin.x += dx;
    rect.origin.y += dy;
    return rect;
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) {
    return {1, 0, 0, 1, tx, ty};
}

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) {
    return {sx, 0, 0, sy, 0, 0};
}

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle) {
    CGFloat cosine = std::cos(angle);
    CGFloat sine = std::sin(angle);
    // The angle is in radians; a quarter turn takes (1, 0) to about (0, 1).
    return {cosine, sine, -sine, cosine, 0, 0};
}

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2) {
    // The order matters: scaling by 2 and then moving by 5 gives tx 5, while moving first gives tx
    // 5 * 2 = 10.
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty) {
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy) {
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle) {
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t) {
    CGFloat determinant = t.a * t.d - t.b * t.c;
    // Guards the divisions below, for instance against a scale of 0. Otherwise a scale of 2 with
    // tx 10 has determinant 4 and inverts to scale 0.5 with tx -5, which takes 10 back to 0.
    if (determinant == 0)
        return t;
    return {t.d / determinant,
            -t.b / determinant,
            -t.c / determinant,
            t.a / determinant,
            (t.c * t.ty - t.d * t.tx) / determinant,
            (t.b * t.tx - t.a * t.ty) / determinant};
}

bool CGAffineTransformIsIdentity(CGAffineTransform t) {
    // Compares exactly, so a full turn, whose computed sine is not quite 0, is not the identity.
    return t == CGAffineTransformIdentity;
}

CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t) {
    return {t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty};
}

// Every layer's frame comes through here, so the corners are placed in line (as CGPointApplyAffineTransform
// places them, the same arithmetic) rather than through exported calls that copy the transform each time.
CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t) {
    const CGRect r = CGRectStandardize(rect);
    const CGFloat left = r.origin.x, right = r.origin.x + r.size.width;
    const CGFloat top = r.origin.y, bottom = r.origin.y + r.size.height;
    // A rotation can make any corner the extreme one, so all four are placed. A 4 by 2 rectangle
    // at the origin after a quarter turn spans x -2 to 0 and y 0 to 4.
    const CGPoint corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    auto place = [&t](CGPoint p) {
        return CGPoint{t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
    };
    const CGPoint first = place(corners[0]);
    // The bounds start from a real corner; starting from zero would stretch the box to the origin.
    CGFloat minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const CGPoint& corner : std::span(corners).subspan(1)) {
        const CGPoint p = place(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}
