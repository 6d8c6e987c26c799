#pragma once

#include "host/foundation/RunLoop.h"
#include "host/springboard/PasscodeScreen.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"

// The lock screen while the UI is locked: what lies below, darkened and blurred, with the time, the date
// and "slide to unlock"; or, while the passcode screen is visible, the passcode keypad in their place.
class LockScreen {
public:
    static inline const std::string slideText = "slide to unlock";
    static constexpr double fadeSeconds = 0.3;

    static LockScreen& shared();

    void update();
    Ref<UIWindow> window() const { return m_window; }
    Ref<UILabel> timeLabel() const { return m_time; }
    Ref<UILabel> dateLabel() const { return m_date; }
    Ref<UILabel> slideLabel() const { return m_slide; }
    Ref<PasscodeScreen> passcodeScreen() const { return m_passcode; }

private:
    void build();
    void fadeOut();
    void layout();
    // The time label turns over on each minute while the lock screen is up.
    void scheduleTick();
    void cancelTick();

    Ref<UIWindow> m_window;
    Ref<_UIBackdropView> m_backdrop;
    Ref<UILabel> m_time;
    Ref<UILabel> m_date;
    Ref<UILabel> m_slide;
    Ref<PasscodeScreen> m_passcode;
    RunLoop::EventId m_tick = RunLoop::EventId::None;
};
