/*
 * Loads PNG images from files or memory and wraps their bitmaps with a scale and drawing options.
 * Loading by name builds a bundle path, tries the "@2x" file on dense screens, then the plain one,
 * and takes bitmaps from a cache shared by the whole process. Images are changed by copying: the
 * rendering mode and resizing methods return a new object around the same bitmap. Drawing goes to
 * the context on top of the UIGraphics stack. The class registration at the end exposes the
 * methods under their Objective-C selectors.
 */
#include "host/uikit/UIImage.h"

#include "host/foundation/WatchedFile.h"
#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UIScreen.h"

#include <filesystem>
#include <span>
#include <string_view>
#include <unordered_map>

namespace {

// Where imageNamed: finds the application's own images.
constexpr std::string_view applicationBundlePath = "/System/Library/CoreServices/SpringBoard.app";

// "Icon@2x.png" is drawn at scale 2.
CGFloat scaleOfFile(const std::string& name) {
    std::string stem = std::filesystem::path(name).stem().string();
    if (stem.ends_with("@3x"))
        return 3;
    if (stem.ends_with("@2x"))
        return 2;
    return 1;
}

std::string withScaleSuffix(const std::string& path, int scale) {
    std::filesystem::path p(path);
    std::string stem = p.stem().string();
    if (stem.ends_with("@2x") || stem.ends_with("@3x"))
        return path;
    return (p.parent_path() / (stem + "@" + std::to_string(scale) + "x" + p.extension().string())).string();
}

constexpr std::size_t maxImageFileBytes = 64 * 1024 * 1024;

// Artwork files hardly ever change, and the panel asks for the same ones at every opening: each file is
// read once and kept for as long as it is unchanged (see WatchedFile); its pixels are decoded when first
// drawn (see CGImage::withPNGFile).
struct DecodedFile {
    WatchedFile file;
    CGImageRef bitmap;
};

// Returns the cached bitmap for a path, or null when the file cannot be read or decoded. The key
// is the exact path string, so the plain and "@2x" files have separate entries.
CGImageRef decodedFile(const std::string& path) {
    // Never destroyed: images may still be released by other objects' destructors at exit.
    static NeverDestroyed<std::unordered_map<std::string, DecodedFile>> decodedStorage;
    std::unordered_map<std::string, DecodedFile>& decoded = decodedStorage;
    // try_emplace leaves an existing entry alone, so the WatchedFile already stored keeps its
    // state and the new one is dropped.
    auto [entry, added] =
        decoded.try_emplace(path, DecodedFile{WatchedFile(path, maxImageFileBytes), nullptr});
    DecodedFile& cached = entry->second;
    // The bitmap is replaced only when the watcher reports a refresh. Otherwise the earlier result
    // stands, and that includes a null from a failed decode, which is not tried again on every
    // call. Images made from an older bitmap keep it.
    if (cached.file.refresh()) {
        const std::optional<std::string>& bytes = cached.file.contents();
        cached.bitmap = bytes ? CGImage::withPNGFile(std::span(
                                    reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()))
                              : nullptr;
    }
    return cached.bitmap;
}

Ref<UIImage> loadFile(const std::string& path) {
    CGImageRef bitmap = decodedFile(path);
    if (!bitmap)
        return nullptr;
    return UIImage::imageWithCGImageScaleOrientation(bitmap, scaleOfFile(path), 0);
}

} // namespace

void UIImage::rememberFile(const std::string& path) {
    m_fileName = std::filesystem::path(path).filename().string();
}

namespace {

Ref<UIImage> loadNamedFile(const std::string& path) {
    Ref<UIImage> image = loadFile(path);
    if (image)
        image->rememberFile(path);
    return image;
}

} // namespace

Ref<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
    if (path.empty())
        return nullptr;
    Ref<UIImage> image;
    // A screen of scale 3 also asks for the "@2x" file. When that file is missing or does not
    // decode, the path is tried as given.
    if (UIScreen::mainScreen()->scale() >= 2)
        image = loadNamedFile(withScaleSuffix(path, 2));
    return image ? image : loadNamedFile(path);
}

Ref<UIImage> UIImage::imageNamed(const std::string& name) {
    if (name.empty())
        return nullptr;
    // Only a ".png" ending is recognised, with case counting: "Icon" becomes "Icon.png", while
    // "Icon.jpg" becomes "Icon.jpg.png".
    std::string file = name.ends_with(".png") ? name : name + ".png";
    return imageWithContentsOfFile(std::string(applicationBundlePath) + "/" + file);
}

Ref<UIImage> UIImage::imageWithData(const std::vector<std::uint8_t>& data) {
    // The leading :: is needed because inside this class CGImage names the member function. Data
    // that gives no bitmap yields nil through the null check in imageWithCGImageScaleOrientation.
    return imageWithCGImage(::CGImage::decodePNG(data));
}

Ref<UIImage> UIImage::imageWithCGImage(CGImageRef image) {
    return imageWithCGImageScaleOrientation(std::move(image), 1, 0);
}

// The other factories end here, so a UIImage they return has a bitmap. A null bitmap gives nil.
Ref<UIImage> UIImage::imageWithCGImageScaleOrientation(CGImageRef image, CGFloat scale, NSInteger) {
    if (!image)
        return nullptr;
    Ref<UIImage> out = alloc<UIImage>();
    out->m_image = std::move(image);
    // Keeps m_scale above zero, which size() relies on when it divides by it.
    out->m_scale = scale > 0 ? scale : 1;
    return out;
}

CGSize UIImage::size() const {
    if (!m_image)
        return CGSizeZero;
    return {CGFloat(m_image->width()) / m_scale, CGFloat(m_image->height()) / m_scale};
}

// The base of every modified copy. It must copy each field, so a field added to the class has to
// be added here too, or it falls back to its default in the copies.
Ref<UIImage> UIImage::variant() const {
    Ref<UIImage> out = alloc<UIImage>();
    out->m_image = m_image;
    out->m_scale = m_scale;
    out->m_renderingMode = m_renderingMode;
    out->m_capInsets = m_capInsets;
    out->m_resizingMode = m_resizingMode;
    out->m_fileName = m_fileName;
    return out;
}

Ref<UIImage> UIImage::imageWithRenderingMode(NSInteger mode) const {
    Ref<UIImage> out = variant();
    out->m_renderingMode = mode;
    return out;
}

// Tiling is the default mode here, while the older stretchable form below asks for stretching.
Ref<UIImage> UIImage::resizableImageWithCapInsets(UIEdgeInsets insets) const {
    return resizableImageWithCapInsetsResizingMode(insets, UIImageResizingModeTile);
}

Ref<UIImage> UIImage::resizableImageWithCapInsetsResizingMode(UIEdgeInsets insets, NSInteger mode) const {
    Ref<UIImage> out = variant();
    out->m_capInsets = insets;
    out->m_resizingMode = mode;
    return out;
}

// The old form: the middle is one point wide and high, and stretches.
Ref<UIImage> UIImage::stretchableImageWithLeftCapWidthTopCapHeight(NSInteger left, NSInteger top) const {
    CGSize points = size();
    // The right cap is what remains after the left cap and the one-point middle: a width of 21
    // with a left cap of 10 gives 21 - 10 - 1 = 10. A left cap of 0 means no horizontal caps, so
    // the whole width stretches. The height works the same way with the top cap.
    CGFloat right = left > 0 ? points.width - CGFloat(left) - 1 : 0;
    CGFloat bottom = top > 0 ? points.height - CGFloat(top) - 1 : 0;
    // An image narrower than its cap would give a negative inset: a width of 8 with a left cap of
    // 10 gives -3, which is raised to 0.
    return resizableImageWithCapInsetsResizingMode(
        UIEdgeInsetsMake(CGFloat(top), CGFloat(left), std::max(bottom, 0.0), std::max(right, 0.0)),
        UIImageResizingModeStretch);
}

void UIImage::drawInRect(CGRect rect) const {
    drawInRectBlendModeAlpha(rect, kCGBlendModeNormal, 1);
}

void UIImage::drawInRectBlendModeAlpha(CGRect rect, NSInteger blendMode, CGFloat alpha) const {
    Ref<CGContext> context = UIGraphicsGetCurrentContext();
    if (!context || !m_image)
        return;
    context->drawImage(m_image, rect, static_cast<CGBlendMode>(blendMode), alpha);
}

std::vector<std::uint8_t> UIImagePNGRepresentation(const Ref<UIImage>& image) {
    if (!image || !image->CGImage())
        return {};
    return image->CGImage()->pngData();
}

// Selector strings are how callers reach these methods through the runtime, so they must keep
// their exact spelling, with one colon per argument. rememberFile and fileName are not registered
// and are reached from C++ only.
TRIVELA_CLASS(UIImage, [](ClassBuilder<UIImage>& cls) {
    cls.classMethod<&UIImage::imageWithContentsOfFile>("imageWithContentsOfFile:");
    cls.classMethod<&UIImage::imageNamed>("imageNamed:");
    cls.classMethod<&UIImage::imageWithData>("imageWithData:");
    cls.classMethod<&UIImage::imageWithCGImage>("imageWithCGImage:");
    cls.classMethod<&UIImage::imageWithCGImageScaleOrientation>("imageWithCGImage:scale:orientation:");
    cls.method<&UIImage::size>("size");
    cls.method<&UIImage::scale>("scale");
    cls.method<&UIImage::CGImage>("CGImage");
    cls.method<&UIImage::renderingMode>("renderingMode");
    cls.method<&UIImage::capInsets>("capInsets");
    cls.method<&UIImage::resizingMode>("resizingMode");
    cls.method<&UIImage::imageWithRenderingMode>("imageWithRenderingMode:");
    cls.method<&UIImage::resizableImageWithCapInsets>("resizableImageWithCapInsets:");
    cls.method<&UIImage::resizableImageWithCapInsetsResizingMode>(
        "resizableImageWithCapInsets:resizingMode:");
    cls.method<&UIImage::stretchableImageWithLeftCapWidthTopCapHeight>(
        "stretchableImageWithLeftCapWidth:topCapHeight:");
    cls.method<&UIImage::drawInRect>("drawInRect:");
    cls.method<&UIImage::drawInRectBlendModeAlpha>("drawInRect:blendMode:alpha:");
});
