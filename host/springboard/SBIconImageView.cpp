/*
 * Shows an icon's picture as the contents of its layer. Init sizes the view to the default icon
 * size and asks the virtual imageForIcon for the picture.
 */
#include "host/springboard/SBIconImageView.h"

#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/uikit/UIImage.h"

TRIVELA_SPRINGBOARD_CLASS(SBIconImageView, [](ClassBuilder<SBIconImageView>& cls) {
    cls.method<&SBIconImageView::contentsImage>("contentsImage");
});

SBIconImageView* SBIconImageView::initWithIcon(SBIcon* icon) {
    CGSize size = SBIconView::defaultIconSize();
    initWithFrame(CGRectMake(0, 0, size.width, size.height));
    // Called from init rather than a constructor, so a subclass's override is the one that runs.
    setContentsImage(imageForIcon(icon));
    return this;
}

Ref<UIImage> SBIconImageView::contentsImage() const {
    return m_image;
}

void SBIconImageView::setContentsImage(Ref<UIImage> image) {
    m_image = image;
    layer()->setContents(image ? image->CGImage() : nullptr);
}

Ref<UIImage> SBIconImageView::imageForIcon(SBIcon* icon) const {
    std::string path = icon ? icon->iconImagePath() : "";
    // A missing icon and one without a path both end here, leaving the layer empty.
    if (path.empty())
        return nullptr;
    return UIImage::imageWithContentsOfFile(path);
}
