#pragma once

#include "host/preferences/PSListController.h"

#include <functional>
#include <string>

// The Settings app's own first page: one row per preference-bundle entry found in the preference
// loader's folder. A tap loads the entry's bundle and pushes the controller it names, made by class name.
class PrefsListController : public PSListController {
    TRIVELA_OBJECT(PrefsListController, PSListController)
public:
    static constexpr const char* entriesFolder = "/Library/PreferenceLoader/Preferences";
    // Loads a bundle by name; false when it cannot be loaded.
    using BundleLoader = std::function<bool(const std::string& bundleName)>;

    void setBundleLoader(BundleLoader loader) { m_loader = std::move(loader); }
    PSSpecifierList specifiers() override;
    void rowTapped(Ref<PSTableCell> cell) override;
    // Opens the entry of that label as a tap on its row does; false when there is none or it cannot load.
    bool openEntry(const std::string& label);

private:
    BundleLoader m_loader;
};
