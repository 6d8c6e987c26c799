/*
 * Draws the app switcher anew from the model whenever it is updated while showing. The window is
 * made on first use and afterwards kept, hidden, between showings. An update turns it, rebuilds
 * the cards and then reveals it. rebuildCards chooses the apps that fit and records them in the
 * order of their cards, while addCard lays out a single snapshot and its icon.
 */
#include "host/springboard/SwitcherScreen.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBAppSwitcherModel.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBUIController.h"
#include "host/springboard/ScreenTouches.h"
#include "host/springboard/Screens.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIImageView.h"

SwitcherScreen& SwitcherScreen::shared() {
    static NeverDestroyed<SwitcherScreen> screen; // like the workspace
    return screen;
}

void SwitcherScreen::update() {
    if (!SBUIController::sharedInstance()->isAppSwitcherShowing()) {
        if (m_window)
            m_window->setHidden(YES);
        return;
    }
    if (!m_window) {
        m_window = screens::makeWindow(screens::switcherLevel);
        m_window->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.75));
        m_window->setUserInteractionEnabled(YES); // a card picks its app
    }
    // Must come before the cards are rebuilt: their size and number follow from the window's
    // bounds, which differ between upright and sideways.
    screens::orient(*m_window);
    rebuildCards();
    m_window->setHidden(NO);
}

// Cards run from the left in the switcher's order; those past the right edge would be scrolled to.
void SwitcherScreen::rebuildCards() {
    // Walks a copy of the list, because removing a view changes the window's own list of subviews.
    for (const Ref<UIView>& view : std::vector<Ref<UIView>>(m_window->subviews()))
        view->removeFromSuperview();
    m_shown.clear();
    const CGFloat width = m_window->bounds().size.width;
    const CGFloat cardWidth = width * cardScale;
    CGFloat x = cardSpacing;
    for (const std::string& identifier : SBAppSwitcherModel::sharedInstance()->identifiers()) {
        // On a window 320 wide a card is 96 wide. Cards at 36 and 168 end at 132 and 264; the
        // next, at 300, would end at 396, so two are shown.
        if (x + cardWidth > width)
            break;
        Ref<SBApplication> app =
            SBApplicationController::sharedInstance()->applicationWithBundleIdentifier(identifier);
        // An identifier without an app leaves x alone, so the next app takes its place and no gap
        // appears.
        if (!app)
            continue;
        addCard(*app, x);
        m_shown.push_back(identifier);
        x += cardWidth + cardSpacing;
    }
}

void SwitcherScreen::addCard(const SBApplication& app, CGFloat x) {
    const CGSize screen = m_window->bounds().size;
    const CGSize card = CGSizeMake(screen.width * cardScale, screen.height * cardScale);
    // Centres card and icon together, then lifts them by 20, the gap left between them. On a
    // screen 480 high the card is 144 high and starts at (480 - 144 - 60) / 2 - 20 = 118; the icon
    // starts at 282.
    const CGFloat top = (screen.height - card.height - iconSize) / 2 - 20;
    Ref<UIImageView> snapshot = alloc<UIImageView>();
    snapshot->initWithFrame(CGRectMake(x, top, card.width, card.height));
    // Shows as a blank white card when the app has no snapshot for this orientation.
    snapshot->setBackgroundColor(UIColor::whiteColor());
    // Filling keeps the snapshot's proportions but may overflow the card, hence the clipping.
    snapshot->setContentMode(UIViewContentModeScaleAspectFill);
    snapshot->setClipsToBounds(YES);
    snapshot->setImage(screens::snapshotImage(app.bundleIdentifier()));
    // Ties the card to its app: the tap handler is given the view alone, and the name carries the
    // identifier on it.
    snapshot->layer()->setName(app.bundleIdentifier());
    // Image views in UIKit ignore touches unless this is turned on.
    snapshot->setUserInteractionEnabled(YES);
    SBScreenTouches::addCardTap(*snapshot);
    m_window->addSubview(snapshot);

    Ref<UIImageView> icon = alloc<UIImageView>();
    icon->initWithFrame(
        CGRectMake(x + (card.width - iconSize) / 2, top + card.height + 20, iconSize, iconSize));
    icon->setContentMode(UIViewContentModeScaleAspectFit);
    icon->setImage(UIImage::imageWithContentsOfFile(app.iconPath()));
    m_window->addSubview(icon);
}
