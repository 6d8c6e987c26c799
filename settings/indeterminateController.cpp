/*
 * Offers two switches and a link to the colour page, and raises the respring alert for every value
 * set here. It also puts "Indeterminate" in the shared wtf, which the icon page sets to "Icon"
 * before offering the same link.
 */
#include "settings/indeterminateController.h"

#include "settings/PaneGlobals.h"
#include "settings/RespringAlert.h"

PSSpecifierList indeterminateController::specifiers() {
    // Set outside the lambda, so it happens on every call, whether or not keptList runs the
    // lambda.
    wtf = "Indeterminate";
    return keptList([this] {
        return PSSpecifierList{group("desc_newb"),   switchRow("newb"),
                               group("desc_auto"),   switchRow("auto"),
                               group("desc_colors"), linkRow("colors", "colorPickerController")};
    });
}

void indeterminateController::setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier) {
    showRespringAlert(id(this));
    PaneListController::setValueForSpecifier(value, specifier);
}

void indeterminateController::alertViewClickedButtonAtIndex(const id&, NSInteger buttonIndex) {
    answerRespringAlert(buttonIndex);
}

TRIVELA_CLASS(indeterminateController, [](ClassBuilder<indeterminateController>& cls) {
    cls.method<&indeterminateController::alertViewClickedButtonAtIndex>("alertView:clickedButtonAtIndex:");
});
