/*
 * Offers three icon switches and a link to the colour page, first setting the shared wtf to
 * "Icon", where the indeterminate page sets its own word before the same link.
 */
#include "settings/trivelaIconController.h"

#include "settings/PaneGlobals.h"

PSSpecifierList trivelaIconController::specifiers() {
    wtf = "Icon";
    return keptList([this] {
        return PSSpecifierList{group("desc_hide"),   switchRow("hide"),
                               group("desc_hide_t"), switchRow("hide_t"),
                               group("desc_glow"),   switchRow("glow"),
                               group("desc_tint"),   linkRow("tint", "colorPickerController")};
    });
}

TRIVELA_CLASS(trivelaIconController, [](ClassBuilder<trivelaIconController>&) {});
