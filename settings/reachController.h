#pragma once

#include "settings/PaneListController.h"

// The placement page: whether the panel follows reachability or a fixed position, and that position.
class reachController : public PaneListController {
    TRIVELA_OBJECT(reachController, PaneListController)
public:
    PSSpecifierList specifiers() override;
};
