#pragma once

#include "settings/PaneListController.h"

// The passcode page: the panel lock, Touch ID, the keypad captions, the ask page, when to ask, and the
// passcode itself, behind its own passcode prompt while the lock is on.
class passwordController : public PaneListController {
    TRIVELA_OBJECT(passwordController, PaneListController)
public:
    PSSpecifierList specifiers() override;
    void viewWillAppear(BOOL animated) override;

    std::optional<PlistValue> enable();
    void setEnable(const PlistValue& value);
    void changePass();
    void dismiss();
    void dismiss1();
    void textFieldDidChange(const id& field);
    void textFieldDidChange1(const id& field);
    void textFieldDidChange2(const id& field);

private:
    // Whether this page has appeared before: only then can an appearance be a return from its own where
    // chooser or sheets.
    bool m_appeared = false;
};
