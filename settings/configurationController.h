#pragma once

#include "settings/PaneListController.h"

// The options page: sixteen groups of one row each, the footer explaining the row.
class configurationController : public PaneListController {
    TRIVELA_OBJECT(configurationController, PaneListController)
public:
    PSSpecifierList specifiers() override;
    void setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier) override;
    void alertViewClickedButtonAtIndex(const id& alert, NSInteger buttonIndex);
    void showActivatorSetup();
    void dismissActivatorSetup();
};
