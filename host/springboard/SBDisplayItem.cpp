/*
 * Holds one app identifier and exposes it to the runtime as displayIdentifier, which
 * SBDisplayLayout reads by message.
 */
#include "host/springboard/SBDisplayItem.h"

#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBDisplayItem, [](ClassBuilder<SBDisplayItem>& cls) {
    cls.method<&SBDisplayItem::displayIdentifier>("displayIdentifier");
});

SBDisplayItem* SBDisplayItem::initWithDisplayIdentifier(const std::string& identifier) {
    m_displayIdentifier = identifier;
    return this;
}
