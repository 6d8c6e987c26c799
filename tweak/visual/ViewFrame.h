#pragma once

#include "host/uikit/UIView.h"

// A view's frame with one of its numbers changed, the others kept.
inline void setFrameX(const Ref<UIView>& view, CGFloat x) {
    CGRect frame = view->frame();
    frame.origin.x = x;
    view->setFrame(frame);
}

inline void setFrameY(const Ref<UIView>& view, CGFloat y) {
    CGRect frame = view->frame();
    frame.origin.y = y;
    view->setFrame(frame);
}

inline void setFrameHeight(const Ref<UIView>& view, CGFloat height) {
    CGRect frame = view->frame();
    frame.size.height = height;
    view->setFrame(frame);
}
