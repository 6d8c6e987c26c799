#pragma once

#include "host/runtime/Runtime.h"

#include <string>

inline const std::string kCAMediaTimingFunctionLinear = "linear";
inline const std::string kCAMediaTimingFunctionEaseIn = "easeIn";
inline const std::string kCAMediaTimingFunctionEaseOut = "easeOut";
inline const std::string kCAMediaTimingFunctionEaseInEaseOut = "easeInEaseOut";
inline const std::string kCAMediaTimingFunctionDefault = "default";

// A pacing curve: a cubic Bézier from (0, 0) to (1, 1) through two control points.
class CAMediaTimingFunction : public NSObject {
    TRIVELA_OBJECT(CAMediaTimingFunction, NSObject)
public:
    // An unknown name paces linearly.
    static Ref<CAMediaTimingFunction> functionWithName(const std::string& name);
    static Ref<CAMediaTimingFunction> functionWithControlPoints(float x1, float y1, float x2, float y2);

    const std::string& name() const { return m_name; }
    // The paced fraction for a fraction of the time, both within [0, 1].
    double valueAt(double time) const;

private:
    double bezier(double t, double p1, double p2) const;

    std::string m_name = kCAMediaTimingFunctionLinear;
    double m_x1 = 0, m_y1 = 0, m_x2 = 1, m_y2 = 1;
};
