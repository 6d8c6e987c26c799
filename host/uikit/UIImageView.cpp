/*
 * Holds the image for a view and answers which one is shown, whether it takes the tint and what
 * size fits it. Tint and fitted size both go through displayedImage(), so they follow the
 * highlighted state.
 */
#include "host/uikit/UIImageView.h"

// An image view takes no touches unless asked, as in UIKit.
UIImageView::UIImageView() {
    setUserInteractionEnabled(NO);
}

UIImageView* UIImageView::initWithImage(Ref<UIImage> image) {
    // The size is read before the image is moved into the member below, since the parameter is
    // empty afterwards. A nil image gives an empty frame.
    CGSize size = image ? image->size() : CGSizeZero;
    initWithFrame(CGRectMake(0, 0, size.width, size.height));
    m_image = std::move(image);
    return this;
}

Ref<UIImage> UIImageView::displayedImage() const {
    // A highlighted view without a highlighted image keeps showing its normal one.
    if (m_highlighted && m_highlightedImage)
        return m_highlightedImage;
    return m_image;
}

bool UIImageView::drawsWithTint() const {
    Ref<UIImage> image = displayedImage();
    return image && image->renderingMode() == UIImageRenderingModeAlwaysTemplate;
}

CGSize UIImageView::sizeThatFits(CGSize) const {
    Ref<UIImage> image = displayedImage();
    return image ? image->size() : CGSizeZero;
}

TRIVELA_CLASS(UIImageView, [](ClassBuilder<UIImageView>& cls) {
    cls.method<&UIImageView::initWithImage>("initWithImage:");
    cls.method<&UIImageView::image>("image");
    cls.method<&UIImageView::setImage>("setImage:");
    cls.method<&UIImageView::isHighlighted>("isHighlighted");
    cls.method<&UIImageView::setHighlighted>("setHighlighted:");
});
