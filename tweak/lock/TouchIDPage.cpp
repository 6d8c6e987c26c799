/*
 * Builds the lock page that asks for a fingerprint, stacking its parts from the top down so that
 * each row's place follows from the one above. The page and its parts carry lockViews tags, by
 * which the Touch ID controller later finds the glyph and the message. Both buttons send their
 * actions to the SpringBoard object passed in, not to the page.
 */
#include "tweak/lock/TouchIDPage.h"

#include "host/passkit/PKGlyphView.h"
#include "host/uikit/UIButton.h"
#include "host/uikit/UILabel.h"
#include "tweak/core/Localization.h"
#include "tweak/lock/LockViews.h"
#include "tweak/visual/PanelStyle.h"

namespace style = panelStyle;

namespace {

constexpr CGFloat glyphSize = 65;

Ref<UIView> makeGlyph(CGFloat width, bool light) {
    Ref<PKGlyphView> glyph = alloc<PKGlyphView>();
    glyph->initWithStyle(0);
    // Centred across the page: at a width of 320 the glyph starts at (320 - 65) / 2 = 127.5, and
    // its lower edge lies at 50 + 65 = 115.
    glyph->setFrame(CGRectMake((width - glyphSize) / 2, 50, glyphSize, glyphSize));
    glyph->setTag(lockViews::glyphTag);
    glyph->setSecondaryColor(UIColor::colorWithWhiteAlpha(light ? 0 : 1, 0.3));
    glyph->setPrimaryColor(style::textColor(light));
    send<void>(id(glyph), "startShimmering");
    return glyph;
}

} // namespace

Ref<UIView> makeTouchIDPage(const id& springBoard, CGRect containerFrame, bool light) {
    CGFloat width = containerFrame.size.width;
    Ref<UIView> page = alloc<UIView>();
    page->initWithFrame(containerFrame);
    page->setTag(lockViews::touchIDPageTag);
    page->setUserInteractionEnabled(YES);
    page->setBackgroundColor(UIColor::clearColor());

    Ref<UILabel> prompt = style::makeLabel(CGRectMake(0, 10, width, 30),
                                           Translator("unlock_touchid").value_or(""), 20, 2, light);
    prompt->setTag(lockViews::messageTag);
    page->addSubview(prompt);
    Ref<UIView> glyph = makeGlyph(width, light);
    page->addSubview(glyph);

    CGFloat y = CGRectGetMaxY(glyph->frame()) + 20;
    // One point stays free between the buttons: a width of 320 gives two of 159.5, the second
    // starting at 160.5 and ending at 320.
    CGFloat half = (width - 1) / 2;
    Ref<UIButton> cancel =
        style::makeButton(CGRectMake(0, y, half, style::buttonHeight), Translator("cancel").value_or(""),
                          springBoard, "dismisTrivelaUI", light);
    cancel->setTag(lockViews::touchIDCancelTag);
    page->addSubview(cancel);
    Ref<UIButton> passcode =
        style::makeButton(CGRectMake(half + 1, y, half, style::buttonHeight),
                          Translator("passcode").value_or(""), springBoard, "usePasscode", light);
    passcode->setTag(lockViews::touchIDPasscodeTag);
    page->addSubview(passcode);

    // The height is known only now that the buttons are placed. The origin becomes zero because
    // the container's own origin means nothing inside the container.
    page->setFrame(CGRectMake(0, 0, width, CGRectGetMaxY(cancel->frame())));
    return page;
}
