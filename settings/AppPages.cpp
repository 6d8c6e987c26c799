/*
 * Builds two settings pages: a list of applications with one link row each, and the page such a
 * row opens, which holds that app's own switches. The row is named by the app's identifier, and
 * the second page reads its title back as the key of the app's dictionary in the settings store.
 */
#include "settings/AppPages.h"

#include "host/applist/ALApplicationList.h"
#include "host/preferences/PSTableCell.h"
#include "tweak/core/SettingsStore.h"

namespace {

constexpr NSInteger smallIcon = 29;

} // namespace

PSSpecifierList perAppController::specifiers() {
    return keptList([this] {
        Ref<ALApplicationList> apps = ALApplicationList::sharedApplicationList();
        // The icon returned for this identifier is the yardstick: an app whose icon encodes to the
        // same PNG bytes is left out of the list.
        const std::vector<std::uint8_t> placeholder = UIImagePNGRepresentation(
            apps->iconOfSizeForDisplayIdentifier(smallIcon, "com.apple.WebViewService"));
        PSSpecifierList list;
        for (const auto& [identifier, name] : apps->applications()) {
            Ref<UIImage> icon = apps->iconOfSizeForDisplayIdentifier(smallIcon, identifier);
            if (UIImagePNGRepresentation(icon) == placeholder)
                continue;
            Ref<PSSpecifier> row = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
                identifier, id(this), SEL(), SEL(), objc_getClass("appController"),
                PSTableCell::cellTypeFromString("PSLinkCell"), nullptr);
            row->setPropertyForKey(id(icon), "iconImage");
            list.push_back(row);
        }
        return list;
    });
}

// The title doubles as the settings key, so showing a friendlier title here would send reads and
// writes to another entry.
std::string appController::app() {
    return navigationItem()->title();
}

PSSpecifierList appController::specifiers() {
    return keptList([this] {
        return PSSpecifierList{group("desc_hide_perapp"), switchRow("hide_perapp"),
                               group("desc_badge_perapp"), switchRow("badge_perapp")};
    });
}

std::optional<PlistValue> appController::getValue(Ref<PSSpecifier> specifier) {
    // A missing app entry or a missing key both give nullopt. The value is copied out because own
    // ends with this call.
    std::optional<PlistValue> own = settingsStore::value(app());
    const PlistValue* value = own ? own->find(settingsKeyOf(specifier)) : nullptr;
    return value ? std::optional<PlistValue>(*value) : std::nullopt;
}

// Only this app's dictionary changes; its other entries, and every other key, stay.
void appController::setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier) {
    const std::string identifier = app();
    const std::string key = settingsKeyOf(specifier);
    settingsStore::update([&](PlistDictionary& settings) {
        const PlistValue* existing = settings.find(identifier);
        // An absent entry, or one that is not a dictionary, starts out empty. The edited copy
        // counts only once it is set back under the identifier.
        PlistValue own = existing && existing->isDictionary() ? *existing : PlistValue::dictionary();
        own.set(key, value);
        settings.set(identifier, own);
    });
}

TRIVELA_CLASS(perAppController, [](ClassBuilder<perAppController>&) {});
TRIVELA_CLASS(appController, [](ClassBuilder<appController>&) {});
