/*
 * Raises whereShowed each time the chooser is about to appear, after the base class's handling.
 */
#include "settings/NewPSListItemsController.h"

#include "settings/PaneGlobals.h"

void NewPSListItemsController::viewWillAppear(BOOL animated) {
    PSListItemsController::viewWillAppear(animated);
    whereShowed = true;
}

TRIVELA_CLASS(NewPSListItemsController, [](ClassBuilder<NewPSListItemsController>&) {});
