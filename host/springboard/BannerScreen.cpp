#include "host/springboard/BannerScreen.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBBannerController.h"
#include "host/springboard/SBUIBannerContext.h"
#include "host/springboard/Screens.h"

namespace {

constexpr CGFloat textInset = 20;

} // namespace

BannerScreen& BannerScreen::shared() {
    static NeverDestroyed<BannerScreen> screen; // like the workspace
    return screen;
}

// The bar slides down from above the screen as the banner comes, and back up as it goes.
void BannerScreen::update() {
    Ref<SBUIBannerContext> banner = SBBannerController::sharedInstance()->currentBanner();
    if (!banner) {
        if (m_window && !m_window->isHidden())
            slideOut();
        return;
    }
    if (!m_window)
        build();
    screens::orient(*m_window);
    // The bar is only as tall as its text needs; the window stays full-screen so it turns with the others.
    CGFloat width = m_window->bounds().size.width;
    const bool arriving = m_window->isHidden();
    m_bar->setFrame(CGRectMake(0, arriving ? -barHeight : 0, width, barHeight));
    m_title->setFrame(CGRectMake(textInset, 22, width - 2 * textInset, 22));
    m_message->setFrame(CGRectMake(textInset, 44, width - 2 * textInset, 22));
    m_title->setText(banner->title());
    m_message->setText(banner->message());
    m_window->setHidden(NO);
    if (arriving)
        UIView::animateWithDurationAnimations(
            slideSeconds, [this, width] { m_bar->setFrame(CGRectMake(0, 0, width, barHeight)); });
}

void BannerScreen::slideOut() {
    CGRect away = m_bar->frame();
    away.origin.y = -barHeight;
    UIView::animateWithDurationAnimationsCompletion(
        slideSeconds, [this, away] { m_bar->setFrame(away); },
        [this](BOOL) {
            // A banner that came in the meantime keeps the window.
            if (!SBBannerController::sharedInstance()->currentBanner())
                m_window->setHidden(YES);
        });
}

void BannerScreen::build() {
    m_window = screens::makeWindow(screens::bannerLevel);
    m_bar = alloc<_UIBackdropView>();
    m_bar->initWithFrameAutosizesToFitSuperviewSettings(
        CGRectZero, NO, _UIBackdropViewSettings::settingsForStyle(_UIBackdropViewSettings::styleDark));
    m_window->addSubview(m_bar);
    m_title = screens::makeLabel(CGRectZero, "HelveticaNeue-Bold", 16);
    m_title->setTextAlignment(NSTextAlignmentLeft);
    m_bar->addSubview(m_title);
    m_message = screens::makeLabel(CGRectZero, "HelveticaNeue", 16);
    m_message->setTextAlignment(NSTextAlignmentLeft);
    m_bar->addSubview(m_message);
}
