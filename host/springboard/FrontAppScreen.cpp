/*
 * Shows the workspace's front application as a snapshot in a white window, made when an app is
 * first in front. Each update turns the window, fits the snapshot to its bounds and fetches the
 * image again, so it has to run after the front app or the orientation changes.
 */
#include "host/springboard/FrontAppScreen.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/Screens.h"

FrontAppScreen& FrontAppScreen::shared() {
    static NeverDestroyed<FrontAppScreen> screen; // like the workspace
    return screen;
}

void FrontAppScreen::update() {
    Ref<SBApplication> front = SBWorkspace::shared().frontApplication();
    if (!front) {
        // The window is only hidden, and its views serve the next app.
        if (m_window)
            m_window->setHidden(YES);
        return;
    }
    if (!m_window) {
        m_window = screens::makeWindow(screens::frontAppLevel);
        m_window->setBackgroundColor(UIColor::whiteColor());
        m_snapshot = alloc<UIImageView>();
        m_snapshot->setContentMode(UIViewContentModeScaleAspectFill);
        m_window->addSubview(m_snapshot);
    }
    screens::orient(*m_window);
    m_snapshot->setFrame(m_window->bounds());
    m_snapshot->setImage(screens::snapshotImage(front->bundleIdentifier()));
    m_window->setHidden(NO);
}
