/*
 * Shows one status-bar item as the contents of the view's layer and keeps the view as wide as that
 * image. Initialisation and a change of dark content both go through updateContents, which asks
 * the virtual contentImage for a white image, blackens it if needed, then resizes the view and
 * hands the bitmap to the layer. A subclass thus supplies just the drawing.
 */
#include "host/uikit/statusbar/UIStatusBarItemView.h"

#include "host/libstatusbar/LSStatusBarServer.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/statusbar/UIStatusBarItem.h"
#include "host/uikit/statusbar/_UILegibilityImageSet.h"

TRIVELA_CLASS(UIStatusBarItemView, [](ClassBuilder<UIStatusBarItemView>& cls) {
    cls.method<&UIStatusBarItemView::initWithItemDataActionsStyle>("initWithItem:data:actions:style:");
    cls.method<&UIStatusBarItemView::item>("item");
    cls.method<&UIStatusBarItemView::contentsImage>("contentsImage");
});

UIStatusBarItemView* UIStatusBarItemView::initWithItemDataActionsStyle(Ref<UIStatusBarItem> item, const id&,
                                                                       int, const id&) {
    // The width starts at zero because updateContents sets it from the image.
    initWithFrame(CGRectMake(0, 0, 0, height));
    // The item must be stored before updateContents, as contentImage reads it to find the file.
    m_item = item;
    updateContents();
    return this;
}

Ref<UIStatusBarItem> UIStatusBarItemView::item() const {
    return m_item;
}

Ref<_UILegibilityImageSet> UIStatusBarItemView::contentsImage() const {
    return _UILegibilityImageSet::imageFromImage(m_image);
}

namespace {

Ref<UIImage> inBlack(const Ref<UIImage>& image) {
    if (!image)
        return image;
    const CGSize size = image->size();
    // A canvas that is not opaque, at the image's own scale, keeps the transparent surroundings
    // and the pixel size.
    UIGraphicsBeginImageContextWithOptions(size, NO, image->scale());
    CGContextRef context = UIGraphicsGetCurrentContext();
    image->drawInRect(CGRectMake(0, 0, size.width, size.height));
    // Source-in keeps the fill just where the canvas already has coverage, so black replaces the
    // colour while the shape and its soft edges stay.
    CGContextSetBlendMode(context, kCGBlendModeSourceIn);
    CGContextSetFillColorWithColor(context, UIColor::blackColor()->CGColor());
    CGContextFillRect(context, CGRectMake(0, 0, size.width, size.height));
    Ref<UIImage> black = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    // If no bitmap could be made, the item stays visible in its first colour.
    return black ? black : image;
}

} // namespace

void UIStatusBarItemView::setDarkContent(bool dark) {
    if (dark == m_dark)
        return;
    m_dark = dark;
    updateContents();
}

void UIStatusBarItemView::updateContents() {
    m_image = m_dark ? inBlack(contentImage()) : contentImage();
    CGSize size = m_image ? m_image->size() : CGSizeZero;
    // The origin is kept, since the foreground view's layout sets it; without an image the width
    // falls to zero.
    CGRect frame = this->frame();
    setFrame(CGRectMake(frame.origin.x, frame.origin.y, size.width, height));
    layer()->setContents(m_image ? m_image->CGImage() : nullptr);
}

Ref<UIImage> UIStatusBarItemView::contentImage() const {
    if (!m_item)
        return nullptr;
    // The screen scale takes part in the search; an empty path means no image, and so an empty
    // view.
    std::string path = LSStatusBarServer::imagePath(m_item->imageDirectory(), m_item->indicatorName(),
                                                    UIScreen::mainScreen()->scale());
    return path.empty() ? nullptr : UIImage::imageWithContentsOfFile(path);
}
