#include "tweak/visual/UIImageAverageColorAddition.h"

#include "host/uikit/UIColor.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UIImage.h"

#include <cstdint>

namespace {

struct Sums {
    // 64 bits: 32-bit sums wrap past 16,843,009 pixels of full intensity.
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
};

Sums sumChannels(const CGImage& bitmap) {
    Sums sums;
    const std::uint8_t* row = bitmap.bytes().data();
    const std::size_t bytesPerPixel = bitmap.bitsPerPixel() / 8;
    for (std::size_t y = 0; y < bitmap.height(); ++y, row += bitmap.bytesPerRow()) {
        for (const std::uint8_t* pixel = row; pixel < row + bitmap.width() * bytesPerPixel;
             pixel += bytesPerPixel) {
            sums.red += pixel[0];
            sums.green += pixel[1];
            sums.blue += pixel[2];
        }
    }
    return sums;
}

// What one pixel of the current image context holds: blue, green, red, alpha in memory, premultiplied.
Ref<UIColor> colorOfTheOnlyPixel() {
    CGImageRef pixel = CGBitmapContextCreateImage(UIGraphicsGetCurrentContext());
    if (!pixel || pixel->bytes().size() < 4)
        return UIColor::blackColor();
    const CGImage::Bytes& bgra = pixel->bytes();
    return UIColor::colorWithRedGreenBlueAlpha(bgra[2] / 255.0f, bgra[1] / 255.0f, bgra[0] / 255.0f, 1);
}

} // namespace

id averageColor(id self, SEL) {
    Ref<UIImage> image = cast<UIImage>(self);
    CGImageRef bitmap = image ? image->CGImage() : nullptr;
    // With no pixel there is no mean to take: clear says that nothing was seen.
    if (!bitmap || bitmap->width() == 0 || bitmap->height() == 0)
        return UIColor::clearColor();
    Sums sums = sumChannels(*bitmap);
    const double scale = 1.0 / (double(bitmap->height()) * double(bitmap->width()) * 255.0);
    return UIColor::colorWithRedGreenBlueAlpha(sums.red * scale, sums.green * scale, sums.blue * scale, 1);
}

id mergedColor(id self, SEL) {
    Ref<UIImage> image = cast<UIImage>(self);
    UIGraphicsBeginImageContext(CGSizeMake(1, 1));
    CGContextSetInterpolationQuality(UIGraphicsGetCurrentContext(), kCGInterpolationMedium);
    if (image)
        image->drawInRectBlendModeAlpha(CGRectMake(0, 0, 1, 1), kCGBlendModeCopy, 1);
    Ref<UIColor> merged = colorOfTheOnlyPixel();
    UIGraphicsEndImageContext();
    return merged;
}

namespace {

// A category joins its class when the library is loaded, as the object runtime attaches categories.
__attribute__((constructor)) void addUIImageAverageColorAddition() {
    Class* uiImage = objc_getClass("UIImage");
    class_addMethod(uiImage, "averageColor", &averageColor, "@@:");
    class_addMethod(uiImage, "mergedColor", &mergedColor, "@@:");
}

} // namespace
