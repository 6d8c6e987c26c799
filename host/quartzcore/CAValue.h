#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"

#include <variant>
#include <vector>

// What an animation's fromValue and toValue hold, and what a layer's key path reads: a number, a
// geometry value, a transform, a colour, or the arrays of CAGradientLayer. Nothing (monostate) is nil.
class CAValue {
public:
    using Numbers = std::vector<CGFloat>;
    using Colors = std::vector<CGColorRef>;
    using Storage = std::variant<std::monostate, CGFloat, CGPoint, CGSize, CGRect, CGAffineTransform,
                                 CGColorRef, Numbers, Colors>;

    CAValue() = default;
    CAValue(CGFloat number) : m_value(number) {}
    CAValue(int number) : m_value(CGFloat(number)) {}
    CAValue(CGPoint point) : m_value(point) {}
    CAValue(CGSize size) : m_value(size) {}
    CAValue(CGRect rect) : m_value(rect) {}
    CAValue(CGAffineTransform transform) : m_value(transform) {}
    CAValue(CGColorRef color) : m_value(std::move(color)) {}
    CAValue(Numbers numbers) : m_value(std::move(numbers)) {}
    CAValue(Colors colors) : m_value(std::move(colors)) {}

    bool isNil() const { return std::holds_alternative<std::monostate>(m_value); }
    const Storage& storage() const { return m_value; }
    template <class T> const T* get() const { return std::get_if<T>(&m_value); }
    // A number, or 0 when the value is not one.
    CGFloat number() const;

    // The value a fraction of the way from one value to another; from when they are not of one kind.
    static CAValue interpolate(const CAValue& from, const CAValue& to, CGFloat fraction);
    bool operator==(const CAValue& other) const;

private:
    Storage m_value;
};
