/*
 * Covers everything with a black window while the lock screen manager reports the display off. The
 * window is made at the first dark update and from then on only shown or hidden.
 */
#include "host/springboard/DisplayOffScreen.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/Screens.h"

DisplayOffScreen& DisplayOffScreen::shared() {
    static NeverDestroyed<DisplayOffScreen> screen; // like the workspace
    return screen;
}

void DisplayOffScreen::update() {
    bool dark = !SBLockScreenManager::sharedInstance()->isDisplayOn();
    if (!dark && !m_window)
        return;
    if (!m_window) {
        m_window = screens::makeWindow(screens::displayOffLevel);
        m_window->setBackgroundColor(UIColor::blackColor());
    }
    m_window->setHidden(!dark);
}
