#pragma once

#include "host/springboard/SBIcon.h"

class SBFolder;

// The icon of a folder: named after the folder, badged with the sum of its apps' badges.
class SBFolderIcon : public SBIcon {
    TRIVELA_OBJECT(SBFolderIcon, SBIcon)
public:
    SBFolderIcon* initWithFolder(SBFolder* folder);

    Ref<SBFolder> folder() const;
    std::string nodeIdentifier() const override;
    std::string displayName() const override;
    NSInteger badgeValue() const override;
    std::string badgeText() const override;
    // A folder's artwork is drawn from its apps' icons rather than loaded.
    std::string iconImagePath() const override { return ""; }
    BOOL isFolderIcon() const override { return YES; }
    bool containsApplicationIcon(const SBIcon* icon) const;

private:
    Ref<SBFolder> m_folder;
};
