#include "host/springboard/SBDisplayItem.h"

TRIVELA_CLASS(SBDisplayItem, [](ClassBuilder<SBDisplayItem>& cls) {
    cls.method<&SBDisplayItem::displayIdentifier>("displayIdentifier");
});

SBDisplayItem* SBDisplayItem::initWithDisplayIdentifier(const std::string& identifier) {
    m_displayIdentifier = identifier;
    return this;
}
