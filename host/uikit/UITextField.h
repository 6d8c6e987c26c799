#pragma once

#include "host/uikit/UIControl.h"
#include "host/uikit/UIFont.h"

#include <string>

enum UIKeyboardType : NSInteger {
    UIKeyboardTypeDefault = 0,
    UIKeyboardTypeASCIICapable = 1,
    UIKeyboardTypeNumbersAndPunctuation = 2,
    UIKeyboardTypeURL = 3,
    UIKeyboardTypeNumberPad = 4,
    UIKeyboardTypePhonePad = 5,
};

// An editable line of text. As first responder it takes the keyboard's input (insertText:,
// deleteBackward), and each change sends its editing-changed actions.
class UITextField : public UIControl {
    TRIVELA_OBJECT(UITextField, UIControl)
public:
    UITextField* initWithFrame(CGRect frame) override {
        UIControl::initWithFrame(frame);
        return this;
    }

    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }
    const std::string& placeholder() const { return m_placeholder; }
    Ref<UIFont> font() const { return m_font; }
    void setFont(Ref<UIFont> font) { m_font = font ? std::move(font) : UIFont::systemFontOfSize(17); }
    Ref<UIColor> textColor() const { return m_textColor; }
    void setTextColor(Ref<UIColor> color) { m_textColor = std::move(color); }
    NSInteger textAlignment() const { return m_textAlignment; }
    void setTextAlignment(NSInteger alignment) { m_textAlignment = alignment; }
    NSInteger keyboardType() const { return m_keyboardType; }
    void setKeyboardType(NSInteger type) { m_keyboardType = type; }
    id delegate() const { return m_delegate.lock(); }
    void setDelegate(const id& delegate) { m_delegate = delegate.get(); }
    BOOL isEditing() const { return isFirstResponder(); }

    BOOL canBecomeFirstResponder() const override { return isEnabled(); }
    BOOL becomeFirstResponder() override;
    BOOL resignFirstResponder() override;
    // The keyboard: typing goes in only while the field is first responder.
    BOOL hasText() const { return !m_text.empty(); }
    void insertText(const std::string& text);
    void deleteBackward();

    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void didMoveToWindow() override;

private:
    std::string m_text;
    std::string m_placeholder;
    Ref<UIFont> m_font = UIFont::systemFontOfSize(17);
    Ref<UIColor> m_textColor = UIColor::blackColor();
    NSInteger m_textAlignment = 0;
    NSInteger m_keyboardType = UIKeyboardTypeDefault;
    Weak<NSObject> m_delegate;
};
