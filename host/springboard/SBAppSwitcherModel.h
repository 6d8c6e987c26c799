#pragma once

#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

class SBDisplayLayout;

// The app switcher's apps, most recent first. Before iOS 8 it answers `identifiers`; from iOS 8 it keeps
// display layouts (`_recentDisplayLayouts`, `remove:`) and answers the flattened identifier list.
class SBAppSwitcherModel : public NSObject {
    TRIVELA_OBJECT(SBAppSwitcherModel, NSObject)
public:
    static Ref<SBAppSwitcherModel> sharedInstance();

    std::vector<std::string> identifiers() const;
    std::vector<id> recentDisplayLayouts() const;
    void remove(const id& layout);

    void setIdentifiers(const std::vector<std::string>& identifiers);
    // Moves the app to the front, adding it when it is not listed.
    void addToFront(const std::string& identifier);

private:
    std::vector<Ref<SBDisplayLayout>> m_layouts;
};
