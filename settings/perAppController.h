#pragma once

#include "settings/PaneListController.h"

// The list of the device's apps by identifier, leaving out those that only have the placeholder icon.
class perAppController : public PaneListController {
    TRIVELA_OBJECT(perAppController, PaneListController)
public:
    PSSpecifierList specifiers() override;
};
