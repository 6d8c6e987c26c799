#pragma once

#include "host/coregraphics/CGGeometry.h"

// A transform read as scale, then rotation, then translation, which is how transform key paths
// ("transform.rotation.z", "transform.scale.x") see it and how transforms interpolate.
struct CGAffineTransformParts {
    CGFloat translationX = 0;
    CGFloat translationY = 0;
    CGFloat rotation = 0;
    CGFloat scaleX = 1;
    CGFloat scaleY = 1;

    static CGAffineTransformParts of(const CGAffineTransform& transform);
    CGAffineTransform transform() const;
};
