#pragma once

#include "host/preferences/PSListItemsController.h"

// The passcode page's where chooser: showing it tells that page it will come back from here.
class NewPSListItemsController : public PSListItemsController {
    TRIVELA_OBJECT(NewPSListItemsController, PSListItemsController)
public:
    void viewWillAppear(BOOL animated) override;
};
