/*
 * Builds the pane's rows from language keys and stores their values. A row is given its translated
 * label, not its key, so reading or writing a value first turns the label back into the language
 * key and uses that as the settings key. The getter and setter are registered under the same
 * selectors that switchRow uses by default, which is how a row reaches them.
 */
#include "settings/PaneListController.h"

#include "host/preferences/PSTableCell.h"
#include "settings/PaneLanguage.h"
#include "tweak/core/SettingsStore.h"

std::string translated(const std::string& key) {
    return pane::Translator(key).value_or("");
}

std::string settingsKeyOf(const Ref<PSSpecifier>& specifier) {
    return specifier ? pane::getNotTranslated(specifier->name()) : std::string();
}

std::optional<PlistValue> PaneListController::getValue(Ref<PSSpecifier> specifier) {
    return settingsStore::value(settingsKeyOf(specifier));
}

void PaneListController::setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier) {
    const std::string key = settingsKeyOf(specifier);
    settingsStore::update([&](PlistDictionary& settings) { settings.set(key, value); });
}

// An empty footer key leaves the footer property unset instead of looking up an empty key.
Ref<PSSpecifier> PaneListController::group(const std::string& footerKey) {
    Ref<PSSpecifier> group = PSSpecifier::emptyGroupSpecifier();
    if (!footerKey.empty())
        group->setPropertyForKey(translated(footerKey), "footerText");
    return group;
}

Ref<PSSpecifier> PaneListController::switchRow(const std::string& key, SEL set, SEL get) {
    Ref<PSSpecifier> row = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
        translated(key), id(this), set, get, nullptr, PSTableCell::cellTypeFromString("PSSwitchCell"),
        nullptr);
    row->setPropertyForKey(objc_getClass("blueSwitcher"), "cellClass");
    return row;
}

// A link row stores nothing, so it has no setter or getter; `detailClass` must be the registered
// name of the page to open.
Ref<PSSpecifier> PaneListController::linkRow(const std::string& key, const char* detailClass) {
    return PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
        translated(key), id(this), SEL(), SEL(), objc_getClass(detailClass),
        PSTableCell::cellTypeFromString("PSLinkCell"), nullptr);
}

TRIVELA_CLASS(PaneListController, [](ClassBuilder<PaneListController>& cls) {
    cls.method<&PaneListController::getValue>("getValue:");
    cls.method<&PaneListController::setValueForSpecifier>("setValue:forSpecifier:");
});
