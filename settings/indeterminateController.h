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
