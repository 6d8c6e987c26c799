/*
 * Registers the background view's class, which adds no methods.
 */
#include "host/uikit/statusbar/UIStatusBarBackgroundView.h"

TRIVELA_CLASS(UIStatusBarBackgroundView, [](ClassBuilder<UIStatusBarBackgroundView>&) {});
