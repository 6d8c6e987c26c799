/*
 * Sends unhandled touches up the responder chain and keeps track of the first responder. Each
 * touch method here sends the same message on to the next responder, so a class that does not
 * override it lets the touch through. The first responder is one shared weak reference, which
 * becoming and resigning change and the other methods read.
 */
#include "host/uikit/UIResponder.h"

void UIResponder::touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    send<void>(nextResponder(), "touchesBegan:withEvent:", touches, event);
}

void UIResponder::touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    send<void>(nextResponder(), "touchesMoved:withEvent:", touches, event);
}

void UIResponder::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    send<void>(nextResponder(), "touchesEnded:withEvent:", touches, event);
}

void UIResponder::touchesCancelledWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    send<void>(nextResponder(), "touchesCancelled:withEvent:", touches, event);
}

namespace {

// Weak, so holding the first place does not keep a responder alive.
Weak<UIResponder>& firstResponder() {
    static Weak<UIResponder> responder;
    return responder;
}

} // namespace

BOOL UIResponder::becomeFirstResponder() {
    if (!canBecomeFirstResponder())
        return NO;
    // Succeeds at once, without making the responder resign to itself.
    if (isFirstResponder())
        return YES;
    // The current responder may refuse by returning NO, and then keeps its place. It resigns
    // before the reference is replaced, because the base resignFirstResponder() clears the
    // reference only while it still points to that responder.
    if (Ref<UIResponder> current = firstResponder().lock(); current && !current->resignFirstResponder())
        return NO;
    firstResponder() = this;
    return YES;
}

BOOL UIResponder::resignFirstResponder() {
    // A responder that is not first leaves the real one in place and still answers YES.
    if (isFirstResponder())
        firstResponder() = nullptr;
    return YES;
}

BOOL UIResponder::isFirstResponder() const {
    return firstResponder().get() == this;
}

Ref<UIResponder> UIResponder::currentFirstResponder() {
    return firstResponder().lock();
}

TRIVELA_CLASS(UIResponder, [](ClassBuilder<UIResponder>& cls) {
    cls.method<&UIResponder::nextResponder>("nextResponder");
    cls.method<&UIResponder::touchesBeganWithEvent>("touchesBegan:withEvent:");
    cls.method<&UIResponder::touchesMovedWithEvent>("touchesMoved:withEvent:");
    cls.method<&UIResponder::touchesEndedWithEvent>("touchesEnded:withEvent:");
    cls.method<&UIResponder::touchesCancelledWithEvent>("touchesCancelled:withEvent:");
    cls.method<&UIResponder::canBecomeFirstResponder>("canBecomeFirstResponder");
    cls.method<&UIResponder::becomeFirstResponder>("becomeFirstResponder");
    cls.method<&UIResponder::resignFirstResponder>("resignFirstResponder");
    cls.method<&UIResponder::isFirstResponder>("isFirstResponder");
});
