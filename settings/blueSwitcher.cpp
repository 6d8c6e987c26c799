/*
 * Lets the standard switch cell set itself up, then tints the switch's on state with a pattern
 * made from an image file. PaneListController::switchRow looks this class up by name, so renaming
 * it means changing that string too.
 */
#include "settings/blueSwitcher.h"

#include "host/uikit/UIImage.h"
#include "settings/PanePaths.h"

blueSwitcher* blueSwitcher::initWithStyleReuseIdentifierSpecifier(NSInteger style,
                                                                  const std::string& reuseIdentifier,
                                                                  Ref<PSSpecifier> specifier) {
    if (!PSSwitchTableCell::initWithStyleReuseIdentifierSpecifier(style, reuseIdentifier,
                                                                  std::move(specifier)))
        return nullptr;
    control()->setOnTintColor(
        UIColor::colorWithPatternImage(UIImage::imageWithContentsOfFile(paneImage("background.png"))));
    return this;
}

TRIVELA_CLASS(blueSwitcher, [](ClassBuilder<blueSwitcher>&) {});
