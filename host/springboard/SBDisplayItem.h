#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// One app of a display layout in the app switcher (iOS 8).
class SBDisplayItem : public NSObject {
    TRIVELA_OBJECT(SBDisplayItem, NSObject)
public:
    SBDisplayItem* initWithDisplayIdentifier(const std::string& identifier);
    std::string displayIdentifier() const { return m_displayIdentifier; }

private:
    std::string m_displayIdentifier;
};
