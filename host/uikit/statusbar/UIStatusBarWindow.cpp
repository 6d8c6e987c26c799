/*
 * Hosts the status bar in a window of its own and moves that window to the interface's top edge
 * when the orientation changes. initWithFrame must run first, because setOrientation uses the bar
 * made there without a check. The window is placed in portrait screen coordinates and rotated,
 * while the bar inside is laid out as a plain horizontal strip.
 */
#include "host/uikit/statusbar/UIStatusBarWindow.h"

#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/statusbar/UIStatusBar.h"

TRIVELA_CLASS(UIStatusBarWindow, [](ClassBuilder<UIStatusBarWindow>&) {});

UIStatusBarWindow* UIStatusBarWindow::initWithFrame(CGRect frame) {
    UIWindow::initWithFrame(frame);
    setWindowLevel(UIWindowLevelStatusBar);
    setCreatesSecureContext(true);
    m_statusBar = alloc<UIStatusBar>()->initWithFrame(CGRectMake(0, 0, frame.size.width, frame.size.height));
    addSubview(m_statusBar);
    return this;
}

Ref<UIStatusBar> UIStatusBarWindow::statusBar() const {
    return m_statusBar;
}

// The bar runs along whichever screen edge is the top of the interface.
void UIStatusBarWindow::setOrientation(NSInteger orientation) {
    CGRect screen = UIScreen::mainScreen()->portraitBounds();
    CGFloat width = screen.size.width;
    CGFloat height = screen.size.height;
    // In landscape the bar runs along the long side of the portrait screen.
    CGFloat length = UIInterfaceOrientationIsLandscape(orientation) ? height : width;
    CGPoint centre;
    switch (orientation) {
    case 2:
        centre = CGPointMake(width / 2, height - barHeight / 2);
        break;
    case 3:
        // On a 320 by 568 screen the centre is (310, 284); turned a quarter, the 568 by 20 bounds
        // cover x from 300 to 320.
        centre = CGPointMake(width - barHeight / 2, height / 2);
        break;
    case 4:
        centre = CGPointMake(barHeight / 2, height / 2);
        break;
    default:
        centre = CGPointMake(width / 2, barHeight / 2);
        break;
    }
    setTransform(CGAffineTransformMakeRotation(rotationAngleForInterfaceOrientation(orientation)));
    // Bounds and centre are set in place of the frame, which is not meaningful on a view with a
    // rotation.
    setBounds(CGRectMake(0, 0, length, barHeight));
    setCenter(centre);
    m_statusBar->setFrame(CGRectMake(0, 0, length, barHeight));
    m_statusBar->setNeedsLayout();
    // Lays the items out for the new length at once, without waiting for the next layout pass.
    m_statusBar->layoutIfNeeded();
}
