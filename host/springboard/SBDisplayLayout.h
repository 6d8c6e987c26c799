#pragma once

#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

// An entry of the iOS 8 app switcher: the apps shown together, one on an iPad.
class SBDisplayLayout : public NSObject {
    TRIVELA_OBJECT(SBDisplayLayout, NSObject)
public:
    SBDisplayLayout* initWithDisplayIdentifier(const std::string& identifier);
    std::vector<id> displayItems() const { return m_displayItems; }
    // The identifier of its first app, or empty.
    std::string firstIdentifier() const;

private:
    std::vector<id> m_displayItems;
};
