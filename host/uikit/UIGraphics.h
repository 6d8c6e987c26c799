#pragma once

#include "host/coregraphics/CGContext.h"

class UIImage;

// The image contexts of UIKit: a stack, whose top is the current context that drawing goes to.
void UIGraphicsBeginImageContext(CGSize size);
// A scale of 0 takes the main screen's.
void UIGraphicsBeginImageContextWithOptions(CGSize size, BOOL opaque, CGFloat scale);
CGContextRef UIGraphicsGetCurrentContext();
Ref<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();
