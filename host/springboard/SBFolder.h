/*
 * Holds what a folder icon reads: a name and an ordered list of app icons, both set only by the
 * initialiser.
 */
#pragma once

#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

class SBApplicationIcon;

// The apps of a folder, in icon order.
class SBFolder : public NSObject {
    TRIVELA_OBJECT(SBFolder, NSObject)
public:
    SBFolder* initWithDisplayName(const std::string& name, std::vector<Ref<SBApplicationIcon>> icons);

    std::string displayName() const { return m_displayName; }
    std::vector<id> allIcons() const;
    // Gives a reference into the folder, so it must not outlive it.
    const std::vector<Ref<SBApplicationIcon>>& icons() const { return m_icons; }

private:
    std::string m_displayName;
    std::vector<Ref<SBApplicationIcon>> m_icons;
};
