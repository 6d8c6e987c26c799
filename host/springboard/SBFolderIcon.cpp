/*
 * Answers a folder's name, badge and membership by asking the folder on each call. Nothing is
 * cached, so a total is as current as the app icons' own badges. initWithFolder must come first,
 * since the other answers read through m_folder.
 */
#include "host/springboard/SBFolderIcon.h"

#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBFolder.h"
#include "host/springboard/SpringBoardClass.h"

#include <algorithm>

TRIVELA_SPRINGBOARD_CLASS(SBFolderIcon, [](ClassBuilder<SBFolderIcon>& cls) {
    cls.method<&SBFolderIcon::folder>("folder");
});

SBFolderIcon* SBFolderIcon::initWithFolder(SBFolder* folder) {
    m_folder = folder;
    return this;
}

Ref<SBFolder> SBFolderIcon::folder() const {
    return m_folder;
}

std::string SBFolderIcon::nodeIdentifier() const {
    return m_folder->displayName();
}

std::string SBFolderIcon::displayName() const {
    return m_folder->displayName();
}

NSInteger SBFolderIcon::badgeValue() const {
    NSInteger sum = 0;
    for (const auto& icon : m_folder->icons())
        sum += icon->badgeValue();
    return sum;
}

std::string SBFolderIcon::badgeText() const {
    NSInteger sum = badgeValue();
    // Badges of 3, 0 and 2 give "5"; a sum of 0 gives empty text, on which SBIconView takes its
    // badge view away.
    return sum > 0 ? std::to_string(sum) : "";
}

bool SBFolderIcon::containsApplicationIcon(const SBIcon* icon) const {
    const auto& icons = m_folder->icons();
    // Matches the very same icon object, not an equal identifier.
    return std::any_of(icons.begin(), icons.end(), [&](const auto& entry) { return entry.get() == icon; });
}
