/*
 * Stores a folder's name and app icons once, at init, and hands them to the runtime as a string
 * and a list of plain objects.
 */
#include "host/springboard/SBFolder.h"

#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBFolder, [](ClassBuilder<SBFolder>& cls) {
    cls.method<&SBFolder::displayName>("displayName");
    cls.method<&SBFolder::allIcons>("allIcons");
});

std::vector<id> SBFolder::allIcons() const {
    // Builds a new list on each call, so a caller may change it without touching the folder.
    return {m_icons.begin(), m_icons.end()};
}

SBFolder* SBFolder::initWithDisplayName(const std::string& name, std::vector<Ref<SBApplicationIcon>> icons) {
    m_displayName = name;
    m_icons = std::move(icons);
    return this;
}
