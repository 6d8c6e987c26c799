#pragma once

#include "settings/PaneListController.h"

// One app's exceptions, stored in that app's own dictionary of the settings file.
class appController : public PaneListController {
    TRIVELA_OBJECT(appController, PaneListController)
public:
    PSSpecifierList specifiers() override;
    std::optional<PlistValue> getValue(Ref<PSSpecifier> specifier) override;
    void setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier) override;

private:
    // The app: the pushed page's title, which is the row's name.
    std::string app();
};
