#pragma once

#include "host/uikit/UIView.h"

// The home screen's wallpaper: a soft diagonal gradient of our own, from deep blue to violet. It is a
// square as large as the screen's longer side, so it covers the home screen in every orientation.
class WallpaperView : public UIView {
    TRIVELA_OBJECT(WallpaperView, UIView)
public:
    WallpaperView* init();
    Class* layerClass() const override;
};
