/*
 * Wraps an app identifier in a layout of one display item and reads it back from there.
 */
#include "host/springboard/SBDisplayLayout.h"

#include "host/springboard/SBDisplayItem.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBDisplayLayout, [](ClassBuilder<SBDisplayLayout>& cls) {
    cls.method<&SBDisplayLayout::displayItems>("displayItems");
});

SBDisplayLayout* SBDisplayLayout::initWithDisplayIdentifier(const std::string& identifier) {
    m_displayItems = {alloc<SBDisplayItem>()->initWithDisplayIdentifier(identifier)};
    return this;
}

std::string SBDisplayLayout::firstIdentifier() const {
    // A layout that was never initialised has no items; front() on an empty list would be
    // undefined.
    if (m_displayItems.empty())
        return "";
    return send<std::string>(m_displayItems.front(), "displayIdentifier");
}
