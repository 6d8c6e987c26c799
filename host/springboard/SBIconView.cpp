/*
 * Puts an icon's picture, name and badge together in one view and turns a touch into a tap. Init
 * builds the picture and label but no badge; that comes and goes in
 * updateAccessoryViewWithAnimation, which reads the icon's current badge text. Taps go to the
 * shared SBIconController by message, with the view itself as the argument.
 */
#include "host/springboard/SBIconView.h"

#include "host/springboard/SBFolderIconImageView.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconBadgeView.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UIFont.h"
#include "host/uikit/UILabel.h"

TRIVELA_SPRINGBOARD_CLASS(SBIconView, [](ClassBuilder<SBIconView>& cls) {
    cls.classMethod<&SBIconView::defaultIconSize>("defaultIconSize");
    cls.method<&SBIconView::icon>("icon");
    cls.method<&SBIconView::iconImageView>("_iconImageView");
    cls.method<&SBIconView::updateAccessoryViewWithAnimation>("_updateAccessoryViewWithAnimation:");
});

CGSize SBIconView::defaultIconSize() {
    bool iPad = UIDevice::currentDevice()->model().starts_with("iPad");
    return iPad ? CGSizeMake(76, 76) : CGSizeMake(60, 60);
}

SBIconView* SBIconView::initWithIcon(SBIcon* icon) {
    CGSize size = defaultIconSize();
    initWithFrame(CGRectMake(0, 0, size.width, size.height + labelHeight));
    // Set before addLabel, which reads the name from it.
    m_icon = icon;
    // The class is chosen here because the image view fetches its picture during its own init: a
    // folder's is drawn, an app's is loaded.
    Ref<SBIconImageView> imageView = icon && icon->isFolderIcon()
                                         ? Ref<SBIconImageView>(alloc<SBFolderIconImageView>())
                                         : alloc<SBIconImageView>();
    m_imageView = imageView->initWithIcon(icon);
    addSubview(m_imageView);
    addLabel(size);
    return this;
}

Ref<SBIcon> SBIconView::icon() const {
    return m_icon;
}

Ref<SBIconImageView> SBIconView::iconImageView() const {
    return m_imageView;
}

Ref<SBIconBadgeView> SBIconView::badgeView() const {
    return m_badgeView;
}

void SBIconView::updateAccessoryViewWithAnimation(BOOL) {
    std::string text = m_icon ? m_icon->badgeText() : "";
    if (text.empty()) {
        if (!m_badgeView)
            return;
        // Holds the badge view until it is cleared and off screen. Setting empty text first sends
        // it a last _resizeForTextImage: with nil.
        Ref<SBIconBadgeView> leaving = m_badgeView;
        leaving->setText("");
        leaving->removeFromSuperview();
        m_badgeView = nullptr;
        return;
    }
    if (!m_badgeView) {
        // Made by `alloc` and `init` messages, so the runtime's implementations run; a result that
        // is no badge view leaves the icon without one.
        m_badgeView =
            cast<SBIconBadgeView>(send<id>(send<id>(id(SBIconBadgeView::staticClass()), "alloc"), "init"));
        if (!m_badgeView)
            return;
        addSubview(m_badgeView);
    }
    // The text comes first because it sets the badge's width, from which placeBadge works out the
    // position.
    m_badgeView->setText(text);
    placeBadge();
}

// The name under the icon, wider than the icon so that longer names fit, cut short at the end if not.
void SBIconView::addLabel(CGSize iconSize) {
    constexpr CGFloat overhang = 10;
    Ref<UILabel> label = alloc<UILabel>();
    // Under a 60-point icon this is 80 wide and 16 high, starting at x -10 and y 64. It reaches
    // past the view's own bounds on both sides.
    label->initWithFrame(
        CGRectMake(-overhang, iconSize.height + 4, iconSize.width + 2 * overhang, labelHeight - 4));
    label->setText(m_icon ? m_icon->displayName() : "");
    label->setFont(UIFont::fontWithNameSize(labelFontName, labelFontSize));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(1);
    label->setLineBreakMode(4);
    addSubview(label);
}

void SBIconView::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent>) {
    // Only the first touch is looked at. The bounds include the label's strip, so lifting a finger
    // on the name under the icon counts too.
    if (touches.empty() || !CGRectContainsPoint(bounds(), touches.front()->locationInView(this)))
        return;
    send<void>(SBIconController::sharedInstance(), "iconTapped:", id(this));
}

void SBIconView::placeBadge() {
    CGRect badge = m_badgeView->frame();
    CGFloat iconWidth = defaultIconSize().width;
    // The right edge stays fixed while the width varies: on a 60-point icon a badge 35 wide starts
    // at x 35 and one 24 wide at 46, both ending at 70.
    m_badgeView->setFrame(CGRectMake(iconWidth - badge.size.width + badgeOverhang, -badgeOverhang,
                                     badge.size.width, badge.size.height));
}
