#pragma once

#include "settings/PaneListController.h"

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
