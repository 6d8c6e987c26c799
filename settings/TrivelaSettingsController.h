#pragma once

#include "settings/PaneListController.h"

// The pane's root page: the big header, the master switch, and the links to the options and the credits.
class TrivelaSettingsController : public PaneListController {
    TRIVELA_OBJECT(TrivelaSettingsController, PaneListController)
public:
    PSSpecifierList specifiers() override;
    void viewWillAppear(BOOL animated) override;
    void willAnimateRotationToInterfaceOrientationDuration(NSInteger orientation,
                                                           NSTimeInterval duration) override;
    void addShareButton();
    void Tweet();
};
