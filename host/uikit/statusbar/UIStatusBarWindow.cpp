#include "host/uikit/statusbar/UIStatusBarWindow.h"

#include "host/uikit/UIScreen.h"
#include "host/uikit/statusbar/UIStatusBar.h"

#include <cmath>

TRIVELA_CLASS(UIStatusBarWindow, [](ClassBuilder<UIStatusBarWindow>&) {});

CGFloat UIStatusBarWindow::rotationAngle(NSInteger orientation) {
    switch (orientation) {
    case 2:
        return -M_PI;
    case 3:
        return M_PI / 2;
    case 4:
        return -M_PI / 2;
    default:
        return 0;
    }
}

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
    bool landscape = orientation == 3 || orientation == 4;
    CGFloat length = landscape ? height : width;
    CGPoint centre;
    switch (orientation) {
    case 2:
        centre = CGPointMake(width / 2, height - barHeight / 2);
        break;
    case 3:
        centre = CGPointMake(width - barHeight / 2, height / 2);
        break;
    case 4:
        centre = CGPointMake(barHeight / 2, height / 2);
        break;
    default:
        centre = CGPointMake(width / 2, barHeight / 2);
        break;
    }
    setTransform(CGAffineTransformMakeRotation(rotationAngle(orientation)));
    setBounds(CGRectMake(0, 0, length, barHeight));
    setCenter(centre);
    m_statusBar->setFrame(CGRectMake(0, 0, length, barHeight));
    m_statusBar->setNeedsLayout();
    m_statusBar->layoutIfNeeded();
}
