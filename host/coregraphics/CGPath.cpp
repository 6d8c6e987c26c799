/*
 * Builds paths of a single shape by adding it to an empty path, and measures paths of any number
 * of shapes.
 */
#include "host/coregraphics/CGPath.h"

Ref<CGPath> CGPath::withRect(CGRect rect) {
    Ref<CGPath> path = make();
    path->addShape({Shape::Kind::Rect, rect, 0});
    return path;
}

Ref<CGPath> CGPath::withRoundedRect(CGRect rect, CGFloat cornerRadius) {
    Ref<CGPath> path = make();
    path->addShape({Shape::Kind::RoundedRect, rect, cornerRadius});
    return path;
}

Ref<CGPath> CGPath::withEllipseInRect(CGRect rect) {
    Ref<CGPath> path = make();
    path->addShape({Shape::Kind::Ellipse, rect, 0});
    return path;
}

CGRect CGPath::boundingBox() const {
    // CGRectUnion skips empty rectangles, so this start does not pull the box to the origin.
    CGRect box = CGRectZero;
    for (const Shape& shape : m_shapes)
        box = CGRectUnion(box, shape.rect);
    return box;
}

TRIVELA_CLASS(CGPath, [](ClassBuilder<CGPath>&) {});
