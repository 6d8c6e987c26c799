#pragma once

#include "host/uikit/UIButton.h"
#include "host/uikit/UIWindow.h"

#include <vector>

// The on-screen keyboard of the process: it lies along the bottom edge of the interface, in a window of
// its own above the app's, while a text field is first responder. A number-pad field gets iOS 7's number
// pad: the digits with their letters in three columns, a blank key and the delete key beside 0. A key
// types into whichever field is first responder, as the field's own typing does.
class UIKeyboard : public UIView {
    TRIVELA_OBJECT(UIKeyboard, UIView)
public:
    // Above the app's windows, below the status bar and alerts.
    static constexpr UIWindowLevel windowLevel = 10;

    // Shown for a field that became first responder; hidden when it resigns.
    static void showForKeyboardType(NSInteger type);
    static void hide();
    // The keyboard on screen, or nil while none is.
    static Ref<UIKeyboard> activeKeyboard();
    // The interface turned: the keyboard moves to its new bottom edge.
    static void followInterfaceOrientation();

    // Its height at the bottom of the interface, as iOS 7's keyboards on the device's idiom.
    static CGFloat heightFor(bool landscape);

    NSInteger keyboardType() const { return m_type; }
    // The keys in reading order, for the number pad 1 to 9, the blank key, 0 and delete.
    const std::vector<Ref<UIButton>>& keys() const { return m_keys; }

    void typeKey(const id& key);
    void deleteKey(const id& key);
    void layoutSubviews() override;

private:
    void build(NSInteger type);
    Ref<UIButton> makeKey(const std::string& digit, const std::string& letters);

    NSInteger m_type = -1;
    std::vector<Ref<UIButton>> m_keys;
};
