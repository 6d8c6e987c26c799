/*
 * Builds one item per choice of the parent row and keeps the check mark on the stored one. Each
 * item carries its value as its identifier, which a tap passes to the parent row's setter and
 * updateChecks compares with the parent row's getter.
 */
#include "host/preferences/PSListItemsController.h"

PSSpecifierList PSListItemsController::specifiers() {
    if (!_specifiers.empty())
        return _specifiers;
    Ref<PSSpecifier> row = specifier();
    // Nothing is cached without a parent row, so a later call can still build the list.
    if (!row)
        return {};
    PSSpecifierList list = {PSSpecifier::emptyGroupSpecifier()};
    // Titles and values pair by position up to the shorter list: three titles and two values make
    // two items.
    for (std::size_t i = 0; i < row->titles().size() && i < row->values().size(); ++i) {
        Ref<PSSpecifier> item = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
            row->titles()[i], id(this), SEL(), SEL(), nullptr, PSListItemCell, nullptr);
        item->setIdentifier(row->values()[i]);
        list.push_back(item);
    }
    setSpecifiers(list);
    return _specifiers;
}

void PSListItemsController::rowTapped(Ref<PSTableCell> cell) {
    Ref<PSSpecifier> item = cell ? cell->specifier() : nullptr;
    Ref<PSSpecifier> row = specifier();
    if (!item || item->cellType() != PSListItemCell || !row)
        return;
    row->performSetter(PlistValue::string(item->identifier()));
    // The checks are read back through the getter, so they show what was really stored.
    updateChecks();
}

void PSListItemsController::viewWillAppear(BOOL animated) {
    PSListController::viewWillAppear(animated);
    // The base class has to run first, as it creates the cells on the first appearance.
    updateChecks();
}

void PSListItemsController::updateChecks() {
    Ref<PSSpecifier> row = specifier();
    if (!row || !table())
        return;
    const std::optional<PlistValue> stored = row->performGetter();
    // With no stored value, or one that is not a string, every item is unchecked.
    const std::string* chosen = stored ? stored->asString() : nullptr;
    for (const PSGroupedTable::Entry& entry : table()->entries())
        if (entry.cell && entry.specifier->cellType() == PSListItemCell)
            entry.cell->setChecked(chosen && *chosen == entry.specifier->identifier());
}

TRIVELA_CLASS(PSListItemsController, [](ClassBuilder<PSListItemsController>&) {});
