#pragma once

#include "host/uikit/UIImage.h"
#include "host/uikit/UIView.h"

// Shows an image in its bounds by its content mode; a template image is drawn in the tint colour.
class UIImageView : public UIView {
    TRIVELA_OBJECT(UIImageView, UIView)
public:
    UIImageView();
    UIImageView* initWithFrame(CGRect frame) override {
        UIView::initWithFrame(frame);
        return this;
    }
    // Sized to the image, at the origin.
    UIImageView* initWithImage(Ref<UIImage> image);

    Ref<UIImage> image() const { return m_image; }
    void setImage(Ref<UIImage> image) { m_image = std::move(image); }
    BOOL isHighlighted() const { return m_highlighted; }
    void setHighlighted(BOOL highlighted) { m_highlighted = highlighted; }
    // The image shown now, and whether it is drawn in the tint.
    Ref<UIImage> displayedImage() const;
    bool drawsWithTint() const;

    CGSize sizeThatFits(CGSize size) const override;

private:
    Ref<UIImage> m_image;
    Ref<UIImage> m_highlightedImage;
    BOOL m_highlighted = NO;
};
