/*
 * Shows a badge as a red rounded view with an image of its text centred inside. A new text goes
 * from setText to the class's image method and on to _resizeForTextImage:, both by message, so
 * whatever implementation the runtime holds for those selectors is the one that runs. Text images
 * and the background image are shared between badges.
 */
#include "host/springboard/SBIconBadgeView.h"

#include "host/coretext/TextLayout.h"
#include "host/runtime/BoundedCache.h"
#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/uikit/UIFont.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/statusbar/DrawnImage.h"

#include <algorithm>
#include <cmath>

TRIVELA_SPRINGBOARD_CLASS(SBIconBadgeView, [](ClassBuilder<SBIconBadgeView>& cls) {
    cls.method<&SBIconBadgeView::init>("init");
    cls.method<&SBIconBadgeView::resizeForTextImage>("_resizeForTextImage:");
    cls.classMethod<&SBIconBadgeView::checkoutBackgroundImage>("_checkoutBackgroundImage");
    cls.classMethod<&SBIconBadgeView::checkoutImageForTextHighlighted>("_checkoutImageForText:highlighted:");
});

namespace {

// The stock badge red.
constexpr double badgeRed[] = {1.0, 0.23, 0.19};
constexpr CGFloat textPadding = 7;

} // namespace

SBIconBadgeView* SBIconBadgeView::init() {
    initWithFrame(CGRectMake(0, 0, badgeHeight, badgeHeight));
    setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(badgeRed[0], badgeRed[1], badgeRed[2], 1));
    // Half the height makes a circle at 24 x 24 and round ends once the badge is wider.
    layer()->setCornerRadius(badgeHeight / 2);
    m_textView = alloc<UIView>()->initWithFrame(CGRectZero);
    addSubview(m_textView);
    return this;
}

void SBIconBadgeView::setText(const std::string& text) {
    // A new badge starts with empty text, so setting empty text on it sends nothing.
    if (text == m_text)
        return;
    m_text = text;
    // Stays nil for empty text, which makes the resize below clear the old image and shrink the
    // badge to a circle.
    id image;
    if (!text.empty())
        image = send<id>(id(staticClass()), "_checkoutImageForText:highlighted:", text, NO);
    send<void>(id(this), "_resizeForTextImage:", image);
}

// Wide enough for the text with a margin each side, never narrower than a circle.
void SBIconBadgeView::resizeForTextImage(const id& textImage) {
    Ref<UIImage> image = cast<UIImage>(textImage);
    CGSize textSize = image ? image->size() : CGSizeZero;
    // A text 8.3 wide gives 9 + 14 = 23, so the badge stays 24 wide; one 20.5 wide gives 21 + 14 =
    // 35.
    CGFloat width = std::max(badgeHeight, std::ceil(textSize.width) + 2 * textPadding);
    CGRect frame = this->frame();
    // The origin is kept, so a wider badge grows to the right until SBIconView::placeBadge moves
    // it back to the icon's corner.
    setFrame(CGRectMake(frame.origin.x, frame.origin.y, width, badgeHeight));
    m_textView->setFrame(CGRectMake((width - textSize.width) / 2, (badgeHeight - textSize.height) / 2,
                                    textSize.width, textSize.height));
    m_textView->layer()->setContents(image ? image->CGImage() : nullptr);
}

Ref<UIImage> SBIconBadgeView::checkoutBackgroundImage() {
    // Drawn on the first call and shared from then on. The badge view itself does not use it: init
    // paints the same red as a background colour.
    static Ref<UIImage> image = drawnImage({badgeHeight, badgeHeight}, [](cairo_t* cr) {
        cairo_arc(cr, badgeHeight / 2, badgeHeight / 2, badgeHeight / 2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, badgeRed[0], badgeRed[1], badgeRed[2]);
        cairo_fill(cr);
    });
    return image;
}

namespace {

Ref<UIImage> drawTextImage(const std::string& text, BOOL highlighted) {
    TextStyle style;
    style.fontName = SBIconBadgeView::textFontName;
    style.pointSize = SBIconBadgeView::textFontSize;
    TextLayout layout(text, style, 0);
    CGSize size = layout.size();
    // Rounded up to whole points so that the last fraction of a glyph is not cut off.
    return drawnImage({std::ceil(size.width), std::ceil(size.height)}, [&](cairo_t* cr) {
        double shade = highlighted ? 0.8 : 1.0;
        cairo_set_source_rgb(cr, shade, shade, shade);
        layout.draw(cr, CGPointZero);
    });
}

} // namespace

// Checked out of a cache, as the name says: every badge of one text and shade shares one image, which is
// never changed once drawn.
Ref<UIImage> SBIconBadgeView::checkoutImageForTextHighlighted(const std::string& text, BOOL highlighted) {
    static NeverDestroyed<BoundedCache<std::pair<std::string, bool>, Ref<UIImage>>> images(1024);
    // The shade is part of the key, so the highlighted and plain images of one text never replace
    // each other.
    return images->valueFor({text, bool(highlighted)}, [&] { return drawTextImage(text, highlighted); });
}
