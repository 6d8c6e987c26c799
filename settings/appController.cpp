/*
 * Reads and writes one app's switches in a dictionary nested in the settings under the page's
 * title. The rows are ordinary pane rows; overriding the getter and setter is what sends their
 * values into the app's entry instead of the top level.
 */
#include "settings/appController.h"

#include "tweak/core/SettingsStore.h"

std::string appController::app() {
    return navigationItem()->title();
}

PSSpecifierList appController::specifiers() {
    return keptList([this] {
        return PSSpecifierList{group("desc_hide_perapp"), switchRow("hide_perapp"),
                               group("desc_badge_perapp"), switchRow("badge_perapp")};
    });
}

// Gives no value both when the app has no entry yet and when its entry lacks this key.
std::optional<PlistValue> appController::getValue(Ref<PSSpecifier> specifier) {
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
        // An entry that is missing or not a dictionary is replaced by an empty one.
        PlistValue own = existing && existing->isDictionary() ? *existing : PlistValue::dictionary();
        own.set(key, value);
        settings.set(identifier, own);
    });
}

TRIVELA_CLASS(appController, [](ClassBuilder<appController>&) {});
