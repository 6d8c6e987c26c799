#pragma once

#include "host/preferences/PSGroupedTable.h"
#include "host/uikit/UIViewController.h"

// A page of rows: it asks itself for its specifiers (which subclasses build), shows them as a grouped
// table, reads each row's value through its getter whenever it appears, and answers taps: a link pushes
// its detail page titled with the row's name, a row without one sends its action to the target.
class PSListController : public UIViewController {
    TRIVELA_OBJECT(PSListController, UIViewController)
public:
    virtual PSSpecifierList specifiers();
    void setSpecifiers(PSSpecifierList specifiers);
    void reloadSpecifiers();
    Ref<PSSpecifier> specifierAtIndex(NSInteger index) const;
    void reloadSpecifierAtIndexAnimated(NSInteger index, BOOL animated);

    // The row of the parent page that pushed this one.
    Ref<PSSpecifier> specifier() const { return m_specifier; }
    void setSpecifier(Ref<PSSpecifier> specifier) { m_specifier = std::move(specifier); }

    void loadView() override;
    void viewWillAppear(BOOL animated) override;
    void willAnimateRotationToInterfaceOrientationDuration(NSInteger orientation,
                                                           NSTimeInterval duration) override;
    virtual void rowTapped(Ref<PSTableCell> cell);

    // The table as it is shown, for the Settings app's dumps and scripts.
    Ref<PSGroupedTable> table() const { return m_table; }

protected:
    // The built list, as the framework's instance variable holds it.
    PSSpecifierList _specifiers;

private:
    void showSpecifiers();
    void pushDetail(const Ref<PSSpecifier>& row);

    Ref<PSGroupedTable> m_table;
    Ref<PSSpecifier> m_specifier;
    bool m_shown = false;
    bool m_building = false;
};
