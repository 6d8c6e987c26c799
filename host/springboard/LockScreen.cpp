/*
 * Shows or hides the lock window to match the lock manager's state. update() does it all: while
 * locked it builds the window on first use, lays it out, shows either the clock labels or the
 * keypad and arms a tick; while unlocked it cancels the tick and fades the window out. The tick
 * runs update() again at the next minute, which arms the one after. The window is kept once built
 * and only hidden between locks.
 */
#include "host/springboard/LockScreen.h"

#include "host/foundation/WallClock.h"
#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/ScreenTouches.h"
#include "host/springboard/Screens.h"

#include <cmath>

LockScreen& LockScreen::shared() {
    static NeverDestroyed<LockScreen> screen; // like the workspace
    return screen;
}

void LockScreen::update() {
    Ref<SBLockScreenManager> manager = SBLockScreenManager::sharedInstance();
    if (!manager->isUILocked()) {
        cancelTick();
        if (m_window && !m_window->isHidden())
            fadeOut();
        return;
    }
    if (!m_window)
        build();
    // The lock screen fades in over what the display shows, and out again as the user gets in.
    if (m_window->isHidden()) {
        // Runs only for a hidden window, so an update of a visible one, such as the minute tick,
        // starts no new fade.
        m_window->setAlpha(0);
        UIView::animateWithDurationAnimations(fadeSeconds, [this] { m_window->setAlpha(1); });
    }
    // layout() reads the window's bounds, so the orientation is set before it.
    screens::orient(*m_window);
    layout();
    const bool passcode = manager->lockScreenViewController()->isPasscodeLockVisible();
    m_passcode->setHidden(!passcode);
    // Digits typed earlier are dropped as soon as the keypad is not visible. This comes before the
    // dots are drawn from the typed count.
    if (!passcode)
        SBScreenTouches::shared()->clearTyped();
    m_passcode->showTypedDigits(SBScreenTouches::shared()->typedDigits());
    for (const Ref<UILabel>& label : {m_time, m_date, m_slide})
        label->setHidden(passcode);
    WallClock& clock = WallClock::current();
    m_time->setText(clock.format("h:mm"));
    m_date->setText(clock.format("EEEE, MMMM d"));
    scheduleTick();
    m_window->setHidden(NO);
}

void LockScreen::fadeOut() {
    UIView::animateWithDurationAnimationsCompletion(
        fadeSeconds, [this] { m_window->setAlpha(0); },
        [this](BOOL) {
            // Locked again in the meantime: the lock screen stays.
            if (!SBLockScreenManager::sharedInstance()->isUILocked())
                m_window->setHidden(YES);
        });
}

void LockScreen::scheduleTick() {
    // Updates may come many times a minute; one pending tick is enough.
    if (m_tick != RunLoop::EventId::None)
        return;
    // At 125.5 seconds the remainder is 5.5, so the tick comes 54.5 seconds later. On an exact
    // minute the wait is 60, never 0.
    const double toNextMinute = 60 - std::fmod(WallClock::current().unixTime(), 60);
    m_tick = RunLoop::main().scheduleAfter(toNextMinute, [this] {
        // The fired event is forgotten first; otherwise scheduleTick() would take it for a pending
        // one and the clock would stop.
        m_tick = RunLoop::EventId::None;
        update();
    });
}

void LockScreen::cancelTick() {
    RunLoop::main().cancel(m_tick);
    m_tick = RunLoop::EventId::None;
}

void LockScreen::build() {
    m_window = screens::makeWindow(screens::lockScreenLevel);
    // The lock screen is the one screen the finger reaches while the device is locked.
    m_window->setUserInteractionEnabled(YES);
    SBScreenTouches::addSlide(*m_window);
    m_backdrop = alloc<_UIBackdropView>();
    m_backdrop->initWithFrameAutosizesToFitSuperviewSettings(
        CGRectZero, YES, _UIBackdropViewSettings::settingsForStyle(_UIBackdropViewSettings::styleDark));
    // Added first, so that the labels and the keypad lie over it.
    m_window->addSubview(m_backdrop);
    m_time = screens::makeLabel(CGRectZero, "HelveticaNeue-UltraLight", 96);
    m_date = screens::makeLabel(CGRectZero, "HelveticaNeue-Light", 22);
    m_slide = screens::makeLabel(CGRectZero, "HelveticaNeue-Light", 28);
    m_slide->setText(slideText);
    for (const Ref<UILabel>& label : {m_time, m_date, m_slide})
        m_window->addSubview(label);
    m_passcode = alloc<PasscodeScreen>();
    m_passcode->initWithFrame(CGRectZero);
    m_window->addSubview(m_passcode);
}

void LockScreen::layout() {
    const CGRect bounds = m_window->bounds();
    const CGFloat width = bounds.size.width;
    m_backdrop->setFrame(bounds);
    m_time->setFrame(CGRectMake(0, 60, width, 110));
    m_date->setFrame(CGRectMake(0, 170, width, 30));
    m_slide->setFrame(CGRectMake(0, bounds.size.height - 120, width, 40));
    m_passcode->setFrame(bounds);
    // Forces the keys to be placed again even when the frame has not changed.
    m_passcode->setNeedsLayout();
    m_passcode->layoutIfNeeded();
}
