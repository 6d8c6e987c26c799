#pragma once

#include "host/uikit/statusbar/UIStatusBarItemView.h"

// The time, as the wall clock shows it ("9:41 AM"); the status bar redraws it as each minute begins.
class UIStatusBarTimeItemView : public UIStatusBarItemView {
    TRIVELA_OBJECT(UIStatusBarTimeItemView, UIStatusBarItemView)
public:
    static inline const std::string fontName = "HelveticaNeue-Medium";
    static constexpr CGFloat fontSize = 12;

protected:
    Ref<UIImage> contentImage() const override;
};
