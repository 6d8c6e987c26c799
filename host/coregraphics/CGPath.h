#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <vector>

// A path made of closed shapes: rectangles, rounded rectangles and ellipses, which is all that shadow
// paths and masks here are built from.
class CGPath : public NSObject {
    TRIVELA_OBJECT(CGPath, NSObject)
public:
    struct Shape {
        enum class Kind { Rect, RoundedRect, Ellipse };
        Kind kind;
        CGRect rect;
        CGFloat cornerRadius;
    };

    static Ref<CGPath> make() { return alloc<CGPath>(); }
    static Ref<CGPath> withRect(CGRect rect);
    static Ref<CGPath> withRoundedRect(CGRect rect, CGFloat cornerRadius);
    static Ref<CGPath> withEllipseInRect(CGRect rect);

    void addShape(const Shape& shape) { m_shapes.push_back(shape); }
    const std::vector<Shape>& shapes() const { return m_shapes; }
    // The union of the shapes' rectangles.
    CGRect boundingBox() const;

private:
    std::vector<Shape> m_shapes;
};

using CGPathRef = Ref<CGPath>;
