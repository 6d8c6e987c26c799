/*
 * Keeps a stack of bitmap contexts: beginning pushes one, drawing and image capture use the top,
 * and ending pops it, so each begin needs its own end and nested drawing returns to the outer
 * context.
 */
#include "host/uikit/UIGraphics.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIScreen.h"

#include <vector>

namespace {

// Views released during the process's exit may still draw.
std::vector<CGContextRef>& contextStack() {
    static NeverDestroyed<std::vector<CGContextRef>> stack;
    return stack;
}

} // namespace

void UIGraphicsBeginImageContext(CGSize size) {
    UIGraphicsBeginImageContextWithOptions(size, NO, 1);
}

void UIGraphicsBeginImageContextWithOptions(CGSize size, BOOL opaque, CGFloat scale) {
    if (scale <= 0)
        scale = UIScreen::mainScreen()->scale();
    // The scale is settled by now, so a begin with scale 0 on a screen of scale 2 makes a bitmap
    // of scale 2.
    contextStack().push_back(CGContext::makeBitmap(size, scale, opaque));
}

CGContextRef UIGraphicsGetCurrentContext() {
    return contextStack().empty() ? nullptr : contextStack().back();
}

Ref<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return nullptr;
    // The context stays on the stack, so the caller must still end it.
    return UIImage::imageWithCGImageScaleOrientation(context->makeImage(), context->scale(), 0);
}

void UIGraphicsEndImageContext() {
    if (!contextStack().empty())
        contextStack().pop_back();
}
