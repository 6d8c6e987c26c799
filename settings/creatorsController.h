#pragma once

#include "settings/PaneListController.h"

// The credits page: the design group's row and the three people's rows, each a header cell of its own.
class creatorsController : public PaneListController {
    TRIVELA_OBJECT(creatorsController, PaneListController)
public:
    PSSpecifierList specifiers() override;
};
