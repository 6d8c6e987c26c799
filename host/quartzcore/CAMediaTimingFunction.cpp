/*
 * Maps a fraction of an animation's time to a paced fraction along a cubic Bézier curve. Named
 * curves come from a table and are made through the control-point factory, then given their own
 * name. The same named object goes to every caller, so nothing may change it after it is handed
 * out. Evaluation finds the curve parameter whose x is the time and returns the y there.
 */
#include "host/quartzcore/CAMediaTimingFunction.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <array>
#include <cmath>

// A timing function never changes once made, so each named one is made once per process: every view
// animation asks for one.
Ref<CAMediaTimingFunction> CAMediaTimingFunction::functionWithName(const std::string& name) {
    struct Named {
        const std::string& name;
        float points[4];
    };
    static const Named named[] = {
        {kCAMediaTimingFunctionEaseIn, {0.42f, 0, 1, 1}},
        {kCAMediaTimingFunctionEaseOut, {0, 0, 0.58f, 1}},
        {kCAMediaTimingFunctionEaseInEaseOut, {0.42f, 0, 0.58f, 1}},
        {kCAMediaTimingFunctionDefault, {0.25f, 0.1f, 0.25f, 1}},
        {kCAMediaTimingFunctionLinear, {0, 0, 1, 1}},
    };
    constexpr std::size_t count = std::size(named);
    static NeverDestroyed<std::array<Ref<CAMediaTimingFunction>, count>> made;
    std::size_t index = 0;
    // The search stops at the last entry without comparing it, so linear has to stay last in the
    // table.
    while (index < count - 1 && named[index].name != name)
        ++index; // an unknown name paces linearly
    Ref<CAMediaTimingFunction>& function = made.get()[index];
    if (!function) {
        const float* p = named[index].points;
        function = functionWithControlPoints(p[0], p[1], p[2], p[3]);
        function->m_name = named[index].name;
    }
    return function;
}

Ref<CAMediaTimingFunction> CAMediaTimingFunction::functionWithControlPoints(float x1, float y1, float x2,
                                                                            float y2) {
    Ref<CAMediaTimingFunction> function = alloc<CAMediaTimingFunction>();
    function->m_name.clear();
    // Control x values within [0, 1] keep x(t) from turning back, which the bisection in valueAt
    // relies on. The y values are left free, so a curve may overshoot.
    function->m_x1 = std::clamp<double>(x1, 0, 1);
    function->m_y1 = y1;
    function->m_x2 = std::clamp<double>(x2, 0, 1);
    function->m_y2 = y2;
    if (x1 == 0 && y1 == 0 && x2 == 1 && y2 == 1)
        function->m_name = kCAMediaTimingFunctionLinear;
    return function;
}

// The end points 0 and 1 are built in. For ease-in at t = 0.5, x is 0.1575 + 0.375 + 0.125 =
// 0.6575 and y is 0.5, so half the change is reached at about 66% of the time.
double CAMediaTimingFunction::bezier(double t, double p1, double p2) const {
    double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double CAMediaTimingFunction::valueAt(double time) const {
    time = std::clamp(time, 0.0, 1.0);
    if (m_name == kCAMediaTimingFunctionLinear)
        return time;
    // x(t) rises monotonically, so bisection finds the curve parameter for this time.
    double low = 0, high = 1;
    // Sixty halvings narrow the interval to 2^-60, below what a double can tell apart near 1.
    for (int i = 0; i < 60; ++i) {
        double mid = (low + high) / 2;
        if (bezier(mid, m_x1, m_x2) < time)
            low = mid;
        else
            high = mid;
    }
    return bezier((low + high) / 2, m_y1, m_y2);
}

TRIVELA_CLASS(CAMediaTimingFunction, [](ClassBuilder<CAMediaTimingFunction>& cls) {
    cls.classMethod<&CAMediaTimingFunction::functionWithName>("functionWithName:");
    cls.classMethod<&CAMediaTimingFunction::functionWithControlPoints>("functionWithControlPoints::::");
});
