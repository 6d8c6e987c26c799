#pragma once

#include "host/preferences/PSListController.h"

#include <string>

// What every page of the pane shares: the rows it builds from language keys, and the plain convention of
// reading and writing a row's value in the settings file under the key its label translates back to.
class PaneListController : public PSListController {
    TRIVELA_OBJECT(PaneListController, PSListController)
public:
    virtual std::optional<PlistValue> getValue(Ref<PSSpecifier> specifier);
    virtual void setValueForSpecifier(const PlistValue& value, Ref<PSSpecifier> specifier);

protected:
    // The list by convention: built once, kept until reloadSpecifiers.
    template <class Build> PSSpecifierList keptList(Build build) {
        if (_specifiers.empty())
            setSpecifiers(build());
        return _specifiers;
    }
    Ref<PSSpecifier> group(const std::string& footerKey = "");
    // A switch in the pane's tint, stored by the given setter and getter.
    Ref<PSSpecifier> switchRow(const std::string& key,
                               SEL set = "setValue:forSpecifier:", SEL get = "getValue:");
    Ref<PSSpecifier> linkRow(const std::string& key, const char* detailClass);
};

// A row's settings key: its label turned back into its language key.
std::string settingsKeyOf(const Ref<PSSpecifier>& specifier);
std::string translated(const std::string& key);
