#pragma once

#include "host/uikit/UIView.h"

// The status bar's backing, behind its items: clear over the home screen.
class UIStatusBarBackgroundView : public UIView {
    TRIVELA_OBJECT(UIStatusBarBackgroundView, UIView)
};
