/*
 * Blends and compares the values that animations work on. A blend picks the mix overload for the
 * kind both values hold, and geometry, transforms, colours and arrays come down to the mix of
 * single numbers. That one does not clamp the fraction, so an overshooting pace carries a number
 * past its end value. Pairs that cannot be blended hold the start value until the fraction reaches
 * 1.
 */
#include "host/quartzcore/CAValue.h"

#include "host/coregraphics/CGAffineTransformParts.h"

#include <cmath>

namespace {

CGFloat mix(CGFloat a, CGFloat b, CGFloat t) {
    return a + (b - a) * t;
}

CGPoint mix(CGPoint a, CGPoint b, CGFloat t) {
    return {mix(a.x, b.x, t), mix(a.y, b.y, t)};
}

CGSize mix(CGSize a, CGSize b, CGFloat t) {
    return {mix(a.width, b.width, t), mix(a.height, b.height, t)};
}

CGRect mix(CGRect a, CGRect b, CGFloat t) {
    return {mix(a.origin, b.origin, t), mix(a.size, b.size, t)};
}

// Transforms interpolate by their parts, so a rotation turns rather than shrinking through the middle as a
// plain matrix blend would.
CGAffineTransform mix(const CGAffineTransform& a, const CGAffineTransform& b, CGFloat t) {
    CGAffineTransformParts pa = CGAffineTransformParts::of(a);
    CGAffineTransformParts pb = CGAffineTransformParts::of(b);
    // Takes the shorter way round: from 170 to -170 degrees the difference is -340, which becomes
    // 20, so the turn passes through 180. One correction is enough while both rotations lie within
    // half a turn of zero.
    CGFloat turn = pb.rotation - pa.rotation;
    if (turn > M_PI)
        turn -= 2 * M_PI;
    if (turn < -M_PI)
        turn += 2 * M_PI;
    CGAffineTransformParts parts{mix(pa.translationX, pb.translationX, t),
                                 mix(pa.translationY, pb.translationY, t), pa.rotation + turn * t,
                                 mix(pa.scaleX, pb.scaleX, t), mix(pa.scaleY, pb.scaleY, t)};
    return parts.transform();
}

CGColorRef mix(const CGColorRef& a, const CGColorRef& b, CGFloat t) {
    // A missing colour or a pattern gives no components to blend, so the colour switches at the
    // end.
    if (!a || !b || a->isPattern() || b->isPattern())
        return t < 1 ? a : b;
    return CGColor::make(mix(a->red(), b->red(), t), mix(a->green(), b->green(), t),
                         mix(a->blue(), b->blue(), t), mix(a->alpha(), b->alpha(), t));
}

CAValue::Numbers mix(const CAValue::Numbers& a, const CAValue::Numbers& b, CGFloat t) {
    // Elements are paired by index, so arrays of different lengths switch whole.
    if (a.size() != b.size())
        return t < 1 ? a : b;
    CAValue::Numbers out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out[i] = mix(a[i], b[i], t);
    return out;
}

CAValue::Colors mix(const CAValue::Colors& a, const CAValue::Colors& b, CGFloat t) {
    if (a.size() != b.size())
        return t < 1 ? a : b;
    CAValue::Colors out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out[i] = mix(a[i], b[i], t);
    return out;
}

} // namespace

CGFloat CAValue::number() const {
    const CGFloat* value = get<CGFloat>();
    return value ? *value : 0;
}

CAValue CAValue::interpolate(const CAValue& from, const CAValue& to, CGFloat fraction) {
    // The visitor below reads the other value as the same kind, and std::get would throw if the
    // kinds differed. Integers are stored as CGFloat, so 0 and 0.5 still blend.
    if (from.m_value.index() != to.m_value.index())
        return fraction < 1 ? from : to;
    return std::visit(
        [&](const auto& a) -> CAValue {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else
                return CAValue(mix(a, std::get<T>(to.m_value), fraction));
        },
        from.m_value);
}

bool CAValue::operator==(const CAValue& other) const {
    if (m_value.index() != other.m_value.index())
        return false;
    // Colours are held by reference, so they are compared through CGColorEqualToColor instead of
    // the variant's own comparison.
    if (const CGColorRef* color = get<CGColorRef>())
        return CGColorEqualToColor(*color, *other.get<CGColorRef>());
    if (const Colors* colors = get<Colors>()) {
        const Colors& others = *other.get<Colors>();
        if (colors->size() != others.size())
            return false;
        for (std::size_t i = 0; i < colors->size(); ++i)
            if (!CGColorEqualToColor((*colors)[i], others[i]))
                return false;
        return true;
    }
    return m_value == other.m_value;
}
