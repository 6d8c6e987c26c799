/*
 * Builds a tile's badge from the inside out: the text is shortened, a label is fitted to it, and
 * the label's size then decides the badge's size, rounding and place. The colours come from the
 * ColorBadges class if it is loaded and enabled, otherwise from the stock badge's images. In the
 * stock look the label is hidden, yet it still sets the measurements.
 */
#include "tweak/panel/tiles/TileBadge.h"

#include "host/springboard/SBIconBadgeView.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "tweak/core/Globals.h"
#include "tweak/panel/PanelTags.h"

#include <cstdlib>

namespace {

// "1000" becomes "999+" while "999" stays. Text that does not start with a number counts as 0 and
// is shown as it is.
std::string shownText(const std::string& badge) {
    return std::atol(badge.c_str()) > 999 ? "999+" : badge;
}

// Fitted to the text, then at least a circle of the home screen's badge height.
Ref<UILabel> makeBadgeLabel(const std::string& text) {
    Ref<UILabel> label = alloc<UILabel>();
    label->initWithFrame(CGRectZero);
    label->setFont(UIFont::fontWithNameSize(SBIconBadgeView::textFontName, SBIconBadgeView::textFontSize));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setLineBreakMode(NSLineBreakByTruncatingMiddle);
    label->setText(text);
    label->sizeToFit();
    CGFloat width = label->frame().size.width;
    // Were badgeHeight 24, a text 18 wide would give a 24 by 24 circle (24 > 23), and a text 20
    // wide a pill of 32 by 24.
    if (badgeHeight > width + 5)
        label->setFrame(CGRectMake(0, 0, badgeHeight, badgeHeight));
    else
        label->setFrame(CGRectMake(0, 0, width + 12, badgeHeight));
    return label;
}

// Takes the colour packed as 0xRRGGBB: 0xFF8000 gives red 1, green 128/255 and blue 0. The shift
// binds tighter than the mask, so each byte is moved down before it is cut out.
Ref<UIColor> colorOf(int rgb) {
    return UIColor::colorWithRedGreenBlueAlpha((rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0,
                                               (rgb & 255) / 255.0, 1);
}

void applyColorBadgesLook(const id& colorBadges, const Ref<UIImageView>& badge, const Ref<UILabel>& label,
                          const id& icon) {
    int rgb = send<int>(send<id>(colorBadges, "sharedInstance"), "colorForIcon:", icon);
    badge->setBackgroundColor(colorOf(rgb));
    if (!send<BOOL>(colorBadges, "areBordersEnabled")) {
        label->setTextColor(UIColor::whiteColor());
        return;
    }
    // Border and text share one colour chosen against the fill, white on a dark one and black on a
    // light one, so both stay readable.
    Ref<UIColor> border =
        send<BOOL>(colorBadges, "isDarkColor:", rgb) ? UIColor::whiteColor() : UIColor::blackColor();
    badge->layer()->setBorderColor(border->CGColor());
    badge->layer()->setBorderWidth(1);
    label->setTextColor(border);
}

// The stock background stretched by tiling its middle point, with the stock text image in place of the label.
void applySystemLook(const Ref<UIImageView>& badge, const Ref<UILabel>& label, const std::string& text) {
    id badgeClass = objc_getClass("SBIconBadgeView");
    Ref<UIImage> background = cast<UIImage>(send<id>(badgeClass, "_checkoutBackgroundImage"));
    if (background) {
        CGSize size = background->size();
        // Leaves one point in the middle to tile: a background 25 wide and 23 high gets insets of
        // 12 at the sides and 11 at top and bottom.
        UIEdgeInsets insets = {(size.height - 1) / 2, (size.width - 1) / 2, (size.height - 1) / 2,
                               (size.width - 1) / 2};
        badge->setImage(background->resizableImageWithCapInsetsResizingMode(insets, UIImageResizingModeTile));
    }
    label->setHidden(YES);
    Ref<UIImageView> textImage = alloc<UIImageView>();
    textImage->initWithFrame(label->frame());
    textImage->setBackgroundColor(UIColor::clearColor());
    // Centring draws the text image at its own size; the default mode would stretch it to the
    // label's frame.
    textImage->setContentMode(UIViewContentModeCenter);
    textImage->setImage(cast<UIImage>(send<id>(badgeClass, "_checkoutImageForText:highlighted:", text, NO)));
    badge->addSubview(textImage);
}

// The class lookup gives nil when ColorBadges is not loaded, so that is checked before the class
// is asked anything.
bool colorBadgesOn(const id& colorBadges) {
    return colorBadges && send<BOOL>(colorBadges, "isEnabled");
}

} // namespace

Ref<UIImageView> makeTileBadge(const ListedApp& app, CGRect imageFrame) {
    std::string text = shownText(app.badge);
    Ref<UILabel> label = makeBadgeLabel(text);
    CGSize size = label->frame().size;

    Ref<UIImageView> badge = alloc<UIImageView>();
    // Centres the badge 4 points inside the image's top right corner. With the image's right edge
    // at 60, its top at 0 and a 24 by 24 badge, the origin is (44, -8) and the centre (56, 4).
    badge->initWithFrame(CGRectMake(CGRectGetMaxX(imageFrame) - size.width / 2 - 4,
                                    imageFrame.origin.y - size.height / 2 + 4, size.width, size.height));
    badge->setTag(badgeTag);
    badge->layer()->setName(app.badge);
    badge->layer()->setMasksToBounds(YES);
    badge->layer()->setCornerRadius(size.height / 2);

    id colorBadges = objc_getClass("ColorBadges");
    if (colorBadgesOn(colorBadges))
        applyColorBadgesLook(colorBadges, badge, label, app.icon);
    else
        applySystemLook(badge, label, text);

    label->setUserInteractionEnabled(YES);
    badge->setUserInteractionEnabled(YES);
    // The icon's own value decides, not the text, and the badge is still built in full, so it has
    // its text and look if it is unhidden later.
    if (send<NSInteger>(app.icon, "badgeValue") == 0)
        badge->setHidden(YES);
    badge->addSubview(label);
    return badge;
}
