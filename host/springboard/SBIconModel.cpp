/*
 * Makes and keeps the icons of apps and folders, finds them by identifier, and passes badge
 * changes on. loadIcons fills the lists and then publishes the model through existing(). It
 * appends without clearing, so it is meant to run once on a fresh model.
 */
#include "host/springboard/SBIconModel.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBFolder.h"
#include "host/springboard/SBFolderIcon.h"
#include "host/springboard/SpringBoardClass.h"

namespace {

Ref<SBIconModel>& loadedModel() {
    static NeverDestroyed<Ref<SBIconModel>> model;
    return model;
}

} // namespace

TRIVELA_SPRINGBOARD_CLASS(SBIconModel, [](ClassBuilder<SBIconModel>& cls) {
    cls.method<&SBIconModel::expectedIconForDisplayIdentifier>("expectedIconForDisplayIdentifier:");
});

Ref<SBIconModel> SBIconModel::existing() {
    return loadedModel();
}

void SBIconModel::loadIcons(const SpringBoardSetup& setup) {
    for (const auto& app : SBApplicationController::sharedInstance()->applications()) {
        m_applicationIcons.push_back(alloc<SBApplicationIcon>()->initWithApplication(app.get()));
        // emplace keeps the entry already there, so with a repeated identifier lookups find the
        // first app's icon, though both icons stay in the list.
        m_iconsByBundle.emplace(app->bundleIdentifier(), m_applicationIcons.back());
    }
    // Folders come after the apps because they look their icons up in the map just filled, and
    // share those same objects.
    for (const auto& folderSetup : setup.folders) {
        std::vector<Ref<SBApplicationIcon>> icons;
        for (const auto& bundle : folderSetup.apps) {
            // Apps in the setup that are not installed are dropped, so a folder can hold fewer
            // icons than listed, or none.
            if (Ref<SBApplicationIcon> icon = applicationIcon(bundle))
                icons.push_back(icon);
        }
        Ref<SBFolder> folder = alloc<SBFolder>()->initWithDisplayName(folderSetup.name, std::move(icons));
        m_folderIcons.push_back(alloc<SBFolderIcon>()->initWithFolder(folder.get()));
    }
    // Set last, so existing() does not hand out a half-filled model.
    loadedModel() = this;
}

Ref<SBIcon> SBIconModel::expectedIconForDisplayIdentifier(const std::string& identifier) const {
    // Apps win over folders: a folder named like an app's identifier is not found here. Of two
    // folders with one name, the first is.
    if (Ref<SBApplicationIcon> icon = applicationIcon(identifier))
        return icon;
    for (const auto& icon : m_folderIcons) {
        if (icon->nodeIdentifier() == identifier)
            return icon;
    }
    return nullptr;
}

Ref<SBApplicationIcon> SBIconModel::applicationIcon(const std::string& bundleIdentifier) const {
    auto found = m_iconsByBundle.find(bundleIdentifier);
    return found == m_iconsByBundle.end() ? nullptr : found->second;
}

void SBIconModel::applicationBadgeDidChange(SBApplication* application) {
    Ref<SBApplicationIcon> icon = applicationIcon(application->bundleIdentifier());
    if (!icon || !m_observer)
        return;
    m_observer(icon.get());
    // A folder's badge sums its apps' badges, so an app going from 2 to 3 also changes each folder
    // that holds its icon.
    for (const auto& folderIcon : m_folderIcons) {
        if (folderIcon->containsApplicationIcon(icon.get()))
            m_observer(folderIcon.get());
    }
}
