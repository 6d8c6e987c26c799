#pragma once

#include "host/quartzcore/CALayer.h"

#include <vector>

// A layer filled with a linear gradient from startPoint to endPoint (unit coordinates of its bounds)
// through its colours, at its locations, or spread evenly when it has none. "colors", "locations",
// "startPoint" and "endPoint" animate.
class CAGradientLayer : public CALayer {
    TRIVELA_OBJECT(CAGradientLayer, CALayer)
public:
    static Ref<CAGradientLayer> layer() { return alloc<CAGradientLayer>(); }

    const std::vector<CGColorRef>& colors() const { return m_colors; }
    void setColors(const std::vector<CGColorRef>& colors) { m_colors = colors; }
    const std::vector<CGFloat>& locations() const { return m_locations; }
    void setLocations(const std::vector<CGFloat>& locations) { m_locations = locations; }
    CGPoint startPoint() const { return m_startPoint; }
    void setStartPoint(CGPoint point) { m_startPoint = point; }
    CGPoint endPoint() const { return m_endPoint; }
    void setEndPoint(CGPoint point) { m_endPoint = point; }

    CAValue valueForKeyPath(const std::string& keyPath) const override;
    bool setValueForKeyPath(const CAValue& value, const std::string& keyPath) override;

protected:
    void copyModelTo(CALayer& other) const override;

private:
    std::vector<CGColorRef> m_colors;
    std::vector<CGFloat> m_locations;
    CGPoint m_startPoint = {0.5, 0};
    CGPoint m_endPoint = {0.5, 1};
};
