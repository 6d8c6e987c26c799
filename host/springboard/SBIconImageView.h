#pragma once

#include "host/uikit/UIView.h"

class SBIcon;
class UIImage;

// The picture part of an icon view: the icon's image, answered as `contentsImage`.
class SBIconImageView : public UIView {
    TRIVELA_OBJECT(SBIconImageView, UIView)
public:
    SBIconImageView* initWithIcon(SBIcon* icon);

    Ref<UIImage> contentsImage() const;
    void setContentsImage(Ref<UIImage> image);

protected:
    // The icon's own image file; folders draw theirs.
    virtual Ref<UIImage> imageForIcon(SBIcon* icon) const;

private:
    Ref<UIImage> m_image;
};
