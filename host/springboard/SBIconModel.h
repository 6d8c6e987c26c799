#pragma once

#include "host/runtime/Runtime.h"
#include "host/springboard/SpringBoardSetup.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class SBApplication;
class SBApplicationIcon;
class SBFolderIcon;
class SBIcon;

// Every icon SpringBoard knows: one per app (shown on the home screen or not) and one per folder.
class SBIconModel : public NSObject {
    TRIVELA_OBJECT(SBIconModel, NSObject)
public:
    using IconObserver = std::function<void(SBIcon* icon)>;

    // The model of this SpringBoard, once its icons are loaded; nil before.
    static Ref<SBIconModel> existing();

    // Makes the icons of the installed apps and of the setup's folders.
    void loadIcons(const SpringBoardSetup& setup);

    // The icon for an app identifier or folder name; nil when there is none.
    Ref<SBIcon> expectedIconForDisplayIdentifier(const std::string& identifier) const;
    const std::vector<Ref<SBFolderIcon>>& folderIcons() const { return m_folderIcons; }

    // An app's badge changed: its icon and the icons of the folders holding it are told.
    void applicationBadgeDidChange(SBApplication* application);
    void setIconObserver(IconObserver observer) { m_observer = std::move(observer); }

private:
    Ref<SBApplicationIcon> applicationIcon(const std::string& bundleIdentifier) const;

    std::vector<Ref<SBApplicationIcon>> m_applicationIcons;
    std::unordered_map<std::string, Ref<SBApplicationIcon>> m_iconsByBundle; // the first of each identifier
    std::vector<Ref<SBFolderIcon>> m_folderIcons;
    IconObserver m_observer;
};
