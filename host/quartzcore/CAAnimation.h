#pragma once

#include "host/quartzcore/CAMediaTimingFunction.h"
#include "host/runtime/Runtime.h"

#include <optional>
#include <string>

inline const std::string kCAFillModeRemoved = "removed";
inline const std::string kCAFillModeForwards = "forwards";
inline const std::string kCAFillModeBackwards = "backwards";
inline const std::string kCAFillModeBoth = "both";

// The timing every animation shares. A layer runs a copy of the animation it is given; that copy's
// beginTime is the virtual time at which it starts. The delegate (kept strongly, as on the device) is
// sent animationDidStart: and animationDidStop:finished: when it answers them.
class CAAnimation : public NSObject {
    TRIVELA_OBJECT(CAAnimation, NSObject)
public:
    // A duration of 0 stands for this one.
    static constexpr double defaultDuration = 0.25;

    static id animation(Class* cls);

    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    double beginTime() const { return m_beginTime; }
    void setBeginTime(double time) { m_beginTime = time; }
    // 0 plays once; HUGE_VALF (infinity) repeats for ever.
    float repeatCount() const { return m_repeatCount; }
    void setRepeatCount(float count) { m_repeatCount = count; }
    BOOL autoreverses() const { return m_autoreverses; }
    void setAutoreverses(BOOL autoreverses) { m_autoreverses = autoreverses; }
    BOOL isRemovedOnCompletion() const { return m_removedOnCompletion; }
    void setRemovedOnCompletion(BOOL removed) { m_removedOnCompletion = removed; }
    const std::string& fillMode() const { return m_fillMode; }
    void setFillMode(const std::string& mode) { m_fillMode = mode; }
    void setTimingFunction(Ref<CAMediaTimingFunction> function) { m_timingFunction = std::move(function); }
    id delegate() const { return m_delegate; }
    void setDelegate(const id& delegate) { m_delegate = delegate; }

    // Each copy is a new animation with the same settings; the layer runs copies.
    virtual Ref<CAAnimation> copy() const;

    double effectiveDuration() const { return m_duration > 0 ? m_duration : defaultDuration; }
    // One pass, or there and back when it autoreverses.
    double cycleDuration() const { return effectiveDuration() * (m_autoreverses ? 2 : 1); }
    // How long the animation runs from its beginTime: infinite when it repeats for ever.
    double activeDuration() const;
    double endTime() const { return m_beginTime + activeDuration(); }
    bool repeatsForever() const;
    // The paced fraction of one pass that shows at a virtual time, or nothing when the animation shows
    // no value then (before its start or after its end, without a fill mode that holds it).
    std::optional<double> fractionAt(double time) const;

protected:
    void copySettingsTo(CAAnimation& other) const;

private:
    bool fillsBackwards() const {
        return m_fillMode == kCAFillModeBackwards || m_fillMode == kCAFillModeBoth;
    }
    bool fillsForwards() const { return m_fillMode == kCAFillModeForwards || m_fillMode == kCAFillModeBoth; }
    double paced(double fraction) const;

    double m_duration = 0;
    double m_beginTime = 0;
    float m_repeatCount = 0;
    BOOL m_autoreverses = NO;
    BOOL m_removedOnCompletion = YES;
    std::string m_fillMode = kCAFillModeRemoved;
    Ref<CAMediaTimingFunction> m_timingFunction;
    id m_delegate;
};
