#pragma once

#include "settings/PaneListController.h"

// The home-screen dot's page: the dot, its automatic colour, and the link to the colour page. Every
// switch asks about restarting SpringBoard.
class indeterminateController : public PaneListController {
    TRIVELA_OBJECT(indeterminateController, PaneListController)
public:
    PSSpecifierList specifiers() override;
    void setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier) override;
    void alertViewClickedButtonAtIndex(const id& alert, NSInteger buttonIndex);
};

// The status icon's page: hidden, shown only with badges, glowing, and the link to the colour page.
class trivelaIconController : public PaneListController {
    TRIVELA_OBJECT(trivelaIconController, PaneListController)
public:
    PSSpecifierList specifiers() override;
};

// The colour page: one big preview cell; Apply stores the shown colour for the style it serves.
class colorPickerController : public PaneListController {
    TRIVELA_OBJECT(colorPickerController, PaneListController)
public:
    PSSpecifierList specifiers() override;
    void viewWillAppear(BOOL animated) override;
    void willAnimateRotationToInterfaceOrientationDuration(NSInteger orientation,
                                                           NSTimeInterval duration) override;
    void apply();
};
