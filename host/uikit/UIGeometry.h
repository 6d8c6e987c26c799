/*
 * Defines the four edge distances of a rectangle as a plain value, with its zero constant, maker
 * and runtime type encoding.
 */
#pragma once

#include "host/coregraphics/CGGeometry.h"

struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

inline constexpr UIEdgeInsets UIEdgeInsetsZero{};

inline UIEdgeInsets UIEdgeInsetsMake(CGFloat top, CGFloat left, CGFloat bottom, CGFloat right) {
    return {top, left, bottom, right};
}

/* One d, a double, per field. */
template <> struct EncodingOf<UIEdgeInsets> {
    static std::string value() { return "{UIEdgeInsets=dddd}"; }
};
