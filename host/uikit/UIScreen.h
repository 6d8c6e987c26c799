#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

// The device's screen, in points, and its scale. Boot sets it from the device profile. Its bounds are
// the upright size before iOS 8; from iOS 8 they follow the interface orientation, as on the device.
class UIScreen : public NSObject {
    TRIVELA_OBJECT(UIScreen, NSObject)
public:
    static Ref<UIScreen> mainScreen();
    static void setUpMainScreen(CGSize size, CGFloat scale);

    CGRect bounds() const;
    // The screen held upright, whatever the system: the space the window server composes windows in.
    CGRect portraitBounds() const { return m_bounds; }
    CGFloat scale() const { return m_scale; }

private:
    CGRect m_bounds = CGRectMake(0, 0, 768, 1024);
    CGFloat m_scale = 2;
};
