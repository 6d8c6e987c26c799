#pragma once

#include "host/coregraphics/CGImage.h"
#include "host/runtime/Runtime.h"
#include "host/uikit/UIGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

enum UIImageRenderingMode : NSInteger {
    UIImageRenderingModeAutomatic = 0,
    UIImageRenderingModeAlwaysOriginal = 1,
    UIImageRenderingModeAlwaysTemplate = 2,
};

enum UIImageResizingMode : NSInteger {
    UIImageResizingModeTile = 0,
    UIImageResizingModeStretch = 1,
};

// An image: a bitmap with a scale (2 for "@2x" files), so that its size in points is its pixels divided by
// the scale. Variants made by imageWithRenderingMode: and resizableImageWithCapInsets: share the bitmap.
class UIImage : public NSObject {
    TRIVELA_OBJECT(UIImage, NSObject)
public:
    // A PNG file at a device path; on a screen of scale 2 the "@2x" file beside it is preferred. Nil when
    // neither file exists or decodes.
    static Ref<UIImage> imageWithContentsOfFile(const std::string& path);
    // An image of the application's bundle by name, with or without ".png".
    static Ref<UIImage> imageNamed(const std::string& name);
    static Ref<UIImage> imageWithData(const std::vector<std::uint8_t>& data);
    static Ref<UIImage> imageWithCGImage(CGImageRef image);
    static Ref<UIImage> imageWithCGImageScaleOrientation(CGImageRef image, CGFloat scale,
                                                         NSInteger orientation);

    CGSize size() const;
    CGFloat scale() const { return m_scale; }
    CGImageRef CGImage() const { return m_image; }
    NSInteger renderingMode() const { return m_renderingMode; }
    UIEdgeInsets capInsets() const { return m_capInsets; }
    NSInteger resizingMode() const { return m_resizingMode; }
    // The file the image came from, without its folder ("Trivela@2x.png"); empty when drawn or decoded.
    const std::string& fileName() const { return m_fileName; }
    void rememberFile(const std::string& path);

    Ref<UIImage> imageWithRenderingMode(NSInteger mode) const;
    Ref<UIImage> resizableImageWithCapInsets(UIEdgeInsets insets) const;
    Ref<UIImage> resizableImageWithCapInsetsResizingMode(UIEdgeInsets insets, NSInteger mode) const;
    Ref<UIImage> stretchableImageWithLeftCapWidthTopCapHeight(NSInteger left, NSInteger top) const;

    // Draw into the current image context (UIGraphicsBeginImageContext...); nothing without one.
    void drawInRect(CGRect rect) const;
    void drawInRectBlendModeAlpha(CGRect rect, NSInteger blendMode, CGFloat alpha) const;

private:
    Ref<UIImage> variant() const;

    CGImageRef m_image;
    CGFloat m_scale = 1;
    NSInteger m_renderingMode = UIImageRenderingModeAutomatic;
    UIEdgeInsets m_capInsets;
    NSInteger m_resizingMode = UIImageResizingModeTile;
    std::string m_fileName;
};

// The image as a PNG file; empty for nil.
std::vector<std::uint8_t> UIImagePNGRepresentation(const Ref<UIImage>& image);
