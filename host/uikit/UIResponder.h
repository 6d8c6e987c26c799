#pragma once

#include "host/uikit/UITouch.h"

// A link of the responder chain: touches a responder does not handle go on to its next responder.
class UIResponder : public NSObject {
    TRIVELA_OBJECT(UIResponder, NSObject)
public:
    virtual Ref<UIResponder> nextResponder() const { return nullptr; }

    virtual void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event);
    virtual void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event);
    virtual void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event);
    virtual void touchesCancelledWithEvent(const UITouchSet& touches, Ref<UIEvent> event);

    // One responder at a time takes the keyboard's input.
    virtual BOOL canBecomeFirstResponder() const { return NO; }
    virtual BOOL becomeFirstResponder();
    virtual BOOL resignFirstResponder();
    BOOL isFirstResponder() const;
    static Ref<UIResponder> currentFirstResponder();
};
