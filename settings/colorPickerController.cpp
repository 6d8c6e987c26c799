/*
 * Shows a single preview header cell and keeps the shared width, height and color in step with the
 * page's view. Each appearance, and each rotation through the same path, measures the view first
 * and reloads the cell after. The Apply button sends apply by name, which stores the name of the
 * shared colour ciccia and then shows an alert.
 */
#include "settings/colorPickerController.h"

#include "host/uikit/UIAlertView.h"
#include "settings/PaneColors.h"
#include "settings/PaneGlobals.h"
#include "tweak/core/SettingsStore.h"

PSSpecifierList colorPickerController::specifiers() {
    return keptList([this] {
        Ref<PSSpecifier> preview = group();
        preview->setPropertyForKey(std::string("cards"), "headerCellClass");
        return PSSpecifierList{preview};
    });
}

void colorPickerController::viewWillAppear(BOOL animated) {
    PaneListController::viewWillAppear(animated);
    // These are set before reloadSpecifiers below, so a cell built by the reload can already read
    // the current values.
    width = view()->frame().size.width;
    height = view()->frame().size.height;
    color = view()->backgroundColor();
    navigationItem()->setRightBarButtonItem(alloc<UIBarButtonItem>()->initWithTitleStyleTargetAction(
        translated("apply"), UIBarButtonItemStyleBordered, id(this), "apply"));
    reloadSpecifiers();
}

void colorPickerController::willAnimateRotationToInterfaceOrientationDuration(NSInteger orientation,
                                                                              NSTimeInterval duration) {
    PaneListController::willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
    // Turning the device changes the view's size, so the appearance steps run again to measure it
    // and reload the cell.
    send<void>(id(this), "viewWillAppear:", YES);
}

void colorPickerController::apply() {
    const std::string key = servedColourKey();
    const std::string name = stringFromColor(ciccia);
    settingsStore::update([&](PlistDictionary& settings) {
        // An empty key names no setting to write, so the dictionary is left as it was.
        if (!key.empty())
            settings.set(key, PlistValue::string(name));
    });
    Ref<UIAlertView> alert =
        alloc<UIAlertView>()->initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            translated("tint_color"), translated("message_tint"), id(this), translated("ok"), {});
    alert->show();
}

TRIVELA_CLASS(colorPickerController, [](ClassBuilder<colorPickerController>& cls) {
    cls.method<&colorPickerController::apply>("apply");
});
