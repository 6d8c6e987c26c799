/*
 * Offers the "rech" switch and a list for choosing the position, both built from the base page's
 * helpers and its value setter and getter.
 */
#include "settings/reachController.h"

#include "host/preferences/PSTableCell.h"

PSSpecifierList reachController::specifiers() {
    return keptList([this] {
        Ref<PSSpecifier> position = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
            translated("position"), id(this),
            "setValue:forSpecifier:", "getValue:", objc_getClass("PSListItemsController"),
            PSTableCell::cellTypeFromString("PSLinkListCell"), nullptr);
        // Values pair with titles by position; "top", "middle" and "bottom" stay untranslated, so
        // a choice survives a change of language.
        position->setValuesTitles({"top", "middle", "bottom"},
                                  {translated("top"), translated("middle"), translated("bottom")});
        return PSSpecifierList{group("desc_rech"), switchRow("rech"), group("desc_position"), position};
    });
}

TRIVELA_CLASS(reachController, [](ClassBuilder<reachController>&) {});
