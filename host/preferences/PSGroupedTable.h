#pragma once

#include "host/preferences/PSTableCell.h"
#include "host/uikit/UIScrollView.h"

#include <vector>

class PSListController;

// The grouped table of iOS 7 and 8 that a list page shows its specifiers in: each group is a gap or its
// header cell, then its rows as white cells with hairline separators, then its footer text in grey.
class PSGroupedTable : public UIScrollView {
    TRIVELA_OBJECT(PSGroupedTable, UIScrollView)
public:
    // One specifier's views: a group's header view and footer label, or a row's cell.
    struct Entry {
        Ref<PSSpecifier> specifier;
        Ref<PSTableCell> cell; // a row's cell, or a group's header cell
        Ref<UILabel> footer;   // groups only
        Ref<UIView> separator; // rows only
    };

    static Ref<UIColor> backgroundGray();

    PSGroupedTable* initWithFrame(CGRect frame) override;

    // Makes every view afresh for the list.
    void reload(const PSSpecifierList& specifiers, PSListController* controller);
    // Makes one specifier's views show its current state (a group's footer, a row's value); the rest stay.
    void reloadEntry(std::size_t index, bool animated);
    // Every row shows its value again.
    void refreshValues();
    const std::vector<Entry>& entries() const { return m_entries; }

    void layoutSubviews() override;

private:
    Ref<PSTableCell> makeCell(const Ref<PSSpecifier>& specifier, PSListController* controller) const;
    Ref<PSTableCell> makeHeader(const Ref<PSSpecifier>& group) const;
    void updateFooter(Entry& entry);
    void clear();

    std::vector<Entry> m_entries;
};
