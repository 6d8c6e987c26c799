/*
 * Keeps the switcher's list as display layouts on every system version; only the selectors it
 * answers to differ. Plain identifiers are wrapped in layouts on the way in and read back from
 * them on the way out.
 */
#include "host/springboard/SBAppSwitcherModel.h"

#include "host/springboard/SBDisplayLayout.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/springboard/SystemVersion.h"

#include <algorithm>

TRIVELA_SPRINGBOARD_CLASS(SBAppSwitcherModel, [](ClassBuilder<SBAppSwitcherModel>& cls) {
    cls.classMethod<&SBAppSwitcherModel::sharedInstance>("sharedInstance");
    if (!springboard::isIOS8OrLater()) {
        cls.method<&SBAppSwitcherModel::identifiers>("identifiers");
        return;
    }
    cls.method<&SBAppSwitcherModel::identifiers>(
        "snapshotOfFlattenedArrayOfAppIdentifiersWhichIsOnlyTemporary");
    cls.method<&SBAppSwitcherModel::recentDisplayLayouts>("_recentDisplayLayouts");
    cls.method<&SBAppSwitcherModel::remove>("remove:");
});

Ref<SBAppSwitcherModel> SBAppSwitcherModel::sharedInstance() {
    static Ref<SBAppSwitcherModel> shared = alloc<SBAppSwitcherModel>();
    return shared;
}

std::vector<std::string> SBAppSwitcherModel::identifiers() const {
    std::vector<std::string> list;
    for (const auto& layout : m_layouts)
        list.push_back(layout->firstIdentifier());
    return list;
}

std::vector<id> SBAppSwitcherModel::recentDisplayLayouts() const {
    return {m_layouts.begin(), m_layouts.end()};
}

void SBAppSwitcherModel::remove(const id& layout) {
    // Compares objects, not identifiers: the caller must pass a layout from
    // recentDisplayLayouts(). A new layout for the same app removes nothing.
    std::erase_if(m_layouts, [&](const Ref<SBDisplayLayout>& entry) { return entry.get() == layout.get(); });
}

void SBAppSwitcherModel::setIdentifiers(const std::vector<std::string>& identifiers) {
    // Every layout is made anew, so ones handed out earlier no longer match in remove().
    // Duplicates in the list are kept.
    m_layouts.clear();
    for (const auto& identifier : identifiers)
        m_layouts.push_back(alloc<SBDisplayLayout>()->initWithDisplayIdentifier(identifier));
}

void SBAppSwitcherModel::addToFront(const std::string& identifier) {
    auto found = std::find_if(m_layouts.begin(), m_layouts.end(),
                              [&](const auto& layout) { return layout->firstIdentifier() == identifier; });
    // A listed app keeps its layout object, and the reference taken here holds it through the
    // erase. With A, B, C listed, adding C gives C, A, B.
    Ref<SBDisplayLayout> layout =
        found != m_layouts.end() ? *found : alloc<SBDisplayLayout>()->initWithDisplayIdentifier(identifier);
    if (found != m_layouts.end())
        m_layouts.erase(found);
    m_layouts.insert(m_layouts.begin(), layout);
}
