/*
 * Assembles the root page's header from one tall white view that holds the title, the strip and
 * the tab, all placed relative to H, the cell's top edge in that view's coordinates.
 */
#include "settings/HeaderCellForTrivela.h"

#include "host/uikit/UIImage.h"
#include "settings/PaneGlobals.h"
#include "settings/PanePaths.h"

HeaderCellForTrivela* HeaderCellForTrivela::initWithSpecifier(Ref<PSSpecifier> specifier) {
    if (!PSTableCell::initWithStyleReuseIdentifierSpecifier(0, "headerCell", std::move(specifier)))
        return nullptr;
    const CGFloat W = width - 58;
    const CGFloat x = -26;
    const CGFloat H = height;
    // With a height of 568 the view runs from -568 to 220 in the cell.
    _logo = alloc<UIView>()->initWithFrame(CGRectMake(x, -H, W, H + bandHeight));
    _logo->setBackgroundColor(UIColor::whiteColor());

    Ref<UILabel> title = alloc<UILabel>()->initWithFrame(CGRectZero);
    title->setTextAlignment(1);
    title->setFont(UIFont::fontWithNameSize("HelveticaNeue-UltraLight", 80));
    title->setText("Trivela");
    title->setTextColor(
        UIColor::colorWithPatternImage(UIImage::imageWithContentsOfFile(paneImage("background.png"))));
    title->sizeToFit();
    const CGFloat h = title->frame().size.height;
    // Centred in the band above the 40-point strip, then raised by 5: a title 96 high starts (220
    // - 96 - 40) / 2 - 5 = 37 below the band's top.
    title->setFrame(CGRectMake(0, H + (bandHeight - h - 40) / 2 - 5, W, h));
    send<void>(title, "startShimmering");

    Ref<UIView> strip = alloc<UIView>()->initWithFrame(CGRectMake(0, H + 180, W, 40));
    strip->setBackgroundColor(color);
    // Spans 160 to 200 in the band while the strip begins at 180, so its upper 20 points stand out
    // above the strip.
    _connector = alloc<UIView>()->initWithFrame(CGRectMake((W - 100) / 2, H + 160, 100, 40));
    _connector->setBackgroundColor(color);
    _connector->layer()->setMasksToBounds(YES);
    _connector->layer()->setCornerRadius(_connector->frame().size.width - 10);

    _logo->addSubview(strip);
    _logo->addSubview(title);
    _logo->addSubview(_connector);
    addSubview(_logo);
    setBackgroundColor(UIColor::clearColor());
    return this;
}

TRIVELA_CLASS(HeaderCellForTrivela, [](ClassBuilder<HeaderCellForTrivela>&) {});
