#pragma once

#include "settings/PaneListController.h"

// The status icon's page: hidden, shown only with badges, glowing, and the link to the colour page.
class trivelaIconController : public PaneListController {
    TRIVELA_OBJECT(trivelaIconController, PaneListController)
public:
    PSSpecifierList specifiers() override;
};
