#include "host/uikit/UITextField.h"

#include "host/uikit/UIKeyboard.h"

BOOL UITextField::becomeFirstResponder() {
    if (isFirstResponder())
        return YES;
    if (!UIControl::becomeFirstResponder())
        return NO;
    UIKeyboard::showForKeyboardType(m_keyboardType);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    return YES;
}

BOOL UITextField::resignFirstResponder() {
    if (!isFirstResponder())
        return YES;
    UIControl::resignFirstResponder();
    UIKeyboard::hide();
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return YES;
}

// A field taken off screen stops editing, and the keyboard goes with it.
void UITextField::didMoveToWindow() {
    UIControl::didMoveToWindow();
    if (!window() && isFirstResponder())
        send<BOOL>(id(this), "resignFirstResponder");
}

void UITextField::insertText(const std::string& text) {
    if (!isFirstResponder() || text.empty())
        return;
    m_text += text;
    sendActionsForControlEvents(UIControlEventEditingChanged);
}

// Removes the last character, a whole UTF-8 sequence.
void UITextField::deleteBackward() {
    if (!isFirstResponder() || m_text.empty())
        return;
    std::size_t end = m_text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80)
        --end;
    m_text.erase(end);
    sendActionsForControlEvents(UIControlEventEditingChanged);
}

void UITextField::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    bool tracking = isTracking();
    UIControl::touchesEndedWithEvent(touches, event);
    if (tracking)
        send<BOOL>(id(this), "becomeFirstResponder");
}

TRIVELA_CLASS(UITextField, [](ClassBuilder<UITextField>& cls) {
    cls.method<&UITextField::text>("text");
    cls.method<&UITextField::setText>("setText:");
    cls.method<&UITextField::placeholder>("placeholder");
    cls.method<&UITextField::font>("font");
    cls.method<&UITextField::setFont>("setFont:");
    cls.method<&UITextField::textColor>("textColor");
    cls.method<&UITextField::setTextColor>("setTextColor:");
    cls.method<&UITextField::textAlignment>("textAlignment");
    cls.method<&UITextField::setTextAlignment>("setTextAlignment:");
    cls.method<&UITextField::keyboardType>("keyboardType");
    cls.method<&UITextField::setKeyboardType>("setKeyboardType:");
    cls.method<&UITextField::delegate>("delegate");
    cls.method<&UITextField::setDelegate>("setDelegate:");
    cls.method<&UITextField::isEditing>("isEditing");
    cls.method<&UITextField::canBecomeFirstResponder>("canBecomeFirstResponder");
    cls.method<&UITextField::becomeFirstResponder>("becomeFirstResponder");
    cls.method<&UITextField::resignFirstResponder>("resignFirstResponder");
    cls.method<&UITextField::hasText>("hasText");
    cls.method<&UITextField::insertText>("insertText:");
    cls.method<&UITextField::deleteBackward>("deleteBackward");
});
