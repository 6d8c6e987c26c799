/*
 * Connects a list of specifiers to the grouped table and to the pages its rows lead to. The list
 * is fetched the first time the page appears, or on reloadSpecifiers, and handed to the table;
 * later appearances only read the values again. A tap goes from the cell to its specifier, then
 * either pushes a detail page or sends the row's action.
 */
#include "host/preferences/PSListController.h"

#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIScreen.h"

PSSpecifierList PSListController::specifiers() {
    return _specifiers;
}

void PSListController::setSpecifiers(PSSpecifierList specifiers) {
    _specifiers = std::move(specifiers);
    // Before the first showing the list is only stored. While m_building is set, the call comes
    // from inside specifiers, and showing the list here would ask for it again without end.
    if (m_shown && !m_building)
        showSpecifiers();
}

void PSListController::reloadSpecifiers() {
    // Emptying the kept list makes a subclass that caches in it build a new one.
    _specifiers.clear();
    showSpecifiers();
}

void PSListController::showSpecifiers() {
    m_building = true;
    // Sent by selector, so a hook or a registered override supplies the list.
    PSSpecifierList list = send<PSSpecifierList>(id(this), "specifiers");
    m_building = false;
    m_shown = true;
    // This makes sure loadView has run, since m_table does not exist before it.
    view();
    m_table->reload(list, this);
}

Ref<PSSpecifier> PSListController::specifierAtIndex(NSInteger index) const {
    if (index < 0 || std::size_t(index) >= _specifiers.size())
        return nullptr;
    return _specifiers[std::size_t(index)];
}

// The index counts the kept list; the table holds the same specifiers in the same order.
void PSListController::reloadSpecifierAtIndexAnimated(NSInteger index, BOOL animated) {
    Ref<PSSpecifier> row = specifierAtIndex(index);
    if (!row || !m_table)
        return;
    // The entry is found by identity because the table leaves out null specifiers: with a null at
    // index 0, list index 2 is entry 1.
    const auto& entries = m_table->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].specifier == row)
            return m_table->reloadEntry(i, animated);
}

void PSListController::loadView() {
    m_table = alloc<PSGroupedTable>()->initWithFrame(UIScreen::mainScreen()->bounds());
    setView(m_table);
}

void PSListController::viewWillAppear(BOOL) {
    view();
    if (!m_shown)
        showSpecifiers();
    else
        m_table->refreshValues();
}

void PSListController::willAnimateRotationToInterfaceOrientationDuration(NSInteger, NSTimeInterval) {
    if (m_table)
        m_table->setNeedsLayout();
}

void PSListController::rowTapped(Ref<PSTableCell> cell) {
    Ref<PSSpecifier> row = cell ? cell->specifier() : nullptr;
    if (!row || row->isGroup())
        return;
    const NSInteger type = row->cellType();
    // A link with a detail class never sends its action; one without a detail class falls through
    // to it.
    if ((type == PSLinkCell || type == PSLinkListCell) && row->detailControllerClass())
        return pushDetail(row);
    if (SEL action = row->action()) {
        // An action without arguments is sent bare; any other gets the tapped row.
        if (action.argumentCount() == 0)
            send<void>(row->target(), action);
        else
            send<void>(row->target(), action, id(row));
    }
}

void PSListController::pushDetail(const Ref<PSSpecifier>& row) {
    Class* cls = row->detailControllerClass();
    Ref<UIViewController> detail = cast<UIViewController>(send<id>(cls->createInstance(), "init"));
    if (!detail)
        return;
    // The detail page needs its parent row before the push, because it may build its own list from
    // it when it appears.
    if (Ref<PSListController> list = cast<PSListController>(detail))
        list->setSpecifier(row);
    detail->setTitle(row->name());
    send<void>(navigationController(), "pushViewController:animated:", detail, YES);
}

TRIVELA_CLASS(PSListController, [](ClassBuilder<PSListController>& cls) {
    cls.method<&PSListController::specifiers>("specifiers");
    cls.method<&PSListController::setSpecifiers>("setSpecifiers:");
    cls.method<&PSListController::reloadSpecifiers>("reloadSpecifiers");
    cls.method<&PSListController::specifierAtIndex>("specifierAtIndex:");
    cls.method<&PSListController::reloadSpecifierAtIndexAnimated>("reloadSpecifierAtIndex:animated:");
    cls.method<&PSListController::specifier>("specifier");
    cls.method<&PSListController::setSpecifier>("setSpecifier:");
});
