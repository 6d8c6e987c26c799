/*
 * Builds the main options list, in which each row follows a group carrying its footer text, and
 * reacts to two of its switches. A change to the "b" switch raises the respring alert, whose
 * answer comes back through alertViewClickedButtonAtIndex. A change to the "light" switch rewrites
 * the footer of the "back" group, because that text depends on the stored "light" value. The
 * Activator row opens a modal sheet that this page also closes.
 */
#include "settings/configurationController.h"

#include "host/activator/LAListenerSettingsViewController.h"
#include "host/preferences/PSTableCell.h"
#include "host/uikit/UINavigationController.h"
#include "settings/RespringAlert.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/SettingsStore.h"

namespace {

// Row 2's footer says what the back switch does against the panel's current look.
std::string backFooterKey() {
    // The value is read from the store at each call, so a caller that reacts to a change must call
    // this after the change is saved. With "light" on the key is desc_back_dark, otherwise
    // desc_back_light.
    return settingsStore::boolValue("light") ? "desc_back_dark" : "desc_back_light";
}

// Counts groups and rows together from zero: the light group is 0, its switch 1, the back group 2.
// Putting anything ahead of the back group in specifiers() means changing this number too.
constexpr NSInteger backGroupIndex = 2;

} // namespace

PSSpecifierList configurationController::specifiers() {
    return keptList([this] {
        Ref<PSSpecifier> amount = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
            translated("amount"), id(this),
            "setValue:forSpecifier:", "getValue:", objc_getClass("PSListItemsController"),
            PSTableCell::cellTypeFromString("PSSegmentCell"), nullptr);
        // Values and titles are paired by position, so both lists must keep the same length and
        // order.
        amount->setValuesTitles({"1", "2", "3", "4", "5"}, {"1", "2", "3", "4", "5"});
        Ref<PSSpecifier> activator = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
            translated("activator"), id(this), SEL(), SEL(), nullptr,
            PSTableCell::cellTypeFromString("PSLinkCell"), nullptr);
        // This row has no setter, getter or detail class; a tap only sends the named action, which
        // must match a name registered at the end of the file.
        activator->setAction("showActivatorSetup");
        return PSSpecifierList{
            group("desc_light"),    switchRow("light"),
            group(backFooterKey()), switchRow("back"),
            group("desc_blur"),     switchRow("blur"),
            group("desc_fast"),     switchRow("fast"),
            group("desc_ca"),       switchRow("ca"),
            group("desc_rech"),     linkRow("rech", "reachController"),
            group("desc_close"),    switchRow("close"),
            group("desc_paging"),   switchRow("paging"),
            group("desc_b"),        switchRow("b"),
            group("desc_newb1"),    linkRow("newb", "indeterminateController"),
            group("desc_badge"),    switchRow("badge"),
            group("desc_amount"),   amount,
            group("desc_act"),      activator,
            group("desc_perapp"),   linkRow("perapp", "perAppController"),
            group("desc_icon"),     linkRow("icon", "trivelaIconController"),
            group("desc_passw"),    linkRow("passw", "passwordController"),
        };
    });
}

void configurationController::setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier) {
    // A null specifier gives an empty identifier instead of a call through null.
    const std::string identifier = specifier ? specifier->identifier() : "";
    // Identifiers are compared with the translated label, not with the raw key "b".
    if (identifier == translated("b"))
        showRespringAlert(id(this));
    // The base setter has to run before the footer is worked out below, since backFooterKey reads
    // the stored "light" value and would otherwise pick the text for the old one.
    PaneListController::setValueForSpecifier(value, specifier);
    if (identifier != translated("light"))
        return;
    if (Ref<PSSpecifier> back = specifierAtIndex(backGroupIndex)) {
        back->setPropertyForKey(translated(backFooterKey()), "footerText");
        reloadSpecifierAtIndexAnimated(backGroupIndex, YES);
    }
}

void configurationController::alertViewClickedButtonAtIndex(const id&, NSInteger buttonIndex) {
    answerRespringAlert(buttonIndex);
}

void configurationController::showActivatorSetup() {
    Ref<LAListenerSettingsViewController> listener = alloc<LAListenerSettingsViewController>();
    listener->setListenerName(ListenerName);
    // The listener page gets a navigation controller of its own, which supplies the bar that holds
    // the cancel button and the title.
    Ref<UINavigationController> sheet = alloc<UINavigationController>()->initWithRootViewController(listener);
    presentViewControllerAnimatedCompletion(sheet, YES, nullptr);
    // The button targets this page, not the listener, because the page that presented the sheet is
    // the one that dismisses it.
    listener->navigationItem()->setRightBarButtonItem(
        alloc<UIBarButtonItem>()->initWithTitleStyleTargetAction(
            translated("cancel"), UIBarButtonItemStyleBordered, id(this), "dismissActivatorSetup"));
    listener->setTitle("Activator");
}

void configurationController::dismissActivatorSetup() {
    dismissViewControllerAnimatedCompletion(YES, nullptr);
}

TRIVELA_CLASS(configurationController, [](ClassBuilder<configurationController>& cls) {
    cls.method<&configurationController::alertViewClickedButtonAtIndex>("alertView:clickedButtonAtIndex:");
    cls.method<&configurationController::showActivatorSetup>("showActivatorSetup");
    cls.method<&configurationController::dismissActivatorSetup>("dismissActivatorSetup");
});
