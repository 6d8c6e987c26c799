#include "host/quartzcore/CAMediaTimingFunction.h"

#include <algorithm>
#include <cmath>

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
    };
    for (const Named& entry : named) {
        if (entry.name != name)
            continue;
        Ref<CAMediaTimingFunction> function =
            functionWithControlPoints(entry.points[0], entry.points[1], entry.points[2], entry.points[3]);
        function->m_name = name;
        return function;
    }
    return functionWithControlPoints(0, 0, 1, 1);
}

Ref<CAMediaTimingFunction> CAMediaTimingFunction::functionWithControlPoints(float x1, float y1, float x2,
                                                                            float y2) {
    Ref<CAMediaTimingFunction> function = alloc<CAMediaTimingFunction>();
    function->m_name.clear();
    function->m_x1 = std::clamp<double>(x1, 0, 1);
    function->m_y1 = y1;
    function->m_x2 = std::clamp<double>(x2, 0, 1);
    function->m_y2 = y2;
    if (x1 == 0 && y1 == 0 && x2 == 1 && y2 == 1)
        function->m_name = kCAMediaTimingFunctionLinear;
    return function;
}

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
