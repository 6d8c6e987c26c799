/*
 * Wraps an image in an object that answers it as `image`, which is the form contentsImage hands
 * out; a nil image is wrapped too.
 */
#include "host/uikit/statusbar/_UILegibilityImageSet.h"

#include "host/uikit/UIImage.h"

TRIVELA_CLASS(_UILegibilityImageSet, [](ClassBuilder<_UILegibilityImageSet>& cls) {
    cls.method<&_UILegibilityImageSet::image>("image");
});

Ref<_UILegibilityImageSet> _UILegibilityImageSet::imageFromImage(Ref<UIImage> image) {
    Ref<_UILegibilityImageSet> set = alloc<_UILegibilityImageSet>();
    set->m_image = std::move(image);
    return set;
}

Ref<UIImage> _UILegibilityImageSet::image() const {
    return m_image;
}
