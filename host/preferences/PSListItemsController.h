#pragma once

#include "host/preferences/PSListController.h"

// The detail page of a list row: the row's titles as one group of items, the stored value checked; a tap
// stores the item's value through the row's setter and moves the check mark.
class PSListItemsController : public PSListController {
    TRIVELA_OBJECT(PSListItemsController, PSListController)
public:
    PSSpecifierList specifiers() override;
    void viewWillAppear(BOOL animated) override;
    void rowTapped(Ref<PSTableCell> cell) override;

private:
    void updateChecks();
};
