#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

class UIView;

// The passcode page (tag 46): the prompt, four rings for the digits, ten round keys in the phone's order
// (with their digits and letters when `clear` is on) and, under them, cancel beside "touch ID" on a device
// with Touch ID, or cancel across the page without. The page is as high as its last button.
Ref<UIView> makeKeypadPage(const id& springBoard, CGFloat width, CGFloat height, bool light, bool touchID);

// The key size and the gap between keys: larger on screens more than 568 points high.
struct KeyGeometry {
    CGFloat size;
    CGFloat gap;
};
KeyGeometry keyGeometry();
