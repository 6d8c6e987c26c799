#pragma once

#include "host/runtime/Runtime.h"

class UIImage;

// What a status-bar item view draws: its image, answered as `image`.
class _UILegibilityImageSet : public NSObject {
    TRIVELA_OBJECT(_UILegibilityImageSet, NSObject)
public:
    static Ref<_UILegibilityImageSet> imageFromImage(Ref<UIImage> image);
    Ref<UIImage> image() const;

private:
    Ref<UIImage> m_image;
};
