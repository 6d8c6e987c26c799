/*
 * Builds and lays out the views of a settings page from a flat list of specifiers. A reload drops
 * the old views and makes one entry per specifier, in list order; a group owns the rows that
 * follow it until the next group. Layout then walks the entries once from top to bottom with a
 * running y, placing headers, rows, hairlines and footers. Later changes to values or footers
 * reuse the same views, so the entries stay in place until the next reload.
 */
#include "host/preferences/PSGroupedTable.h"

#include "host/preferences/PSSegmentTableCell.h"
#include "host/preferences/PSSwitchTableCell.h"
#include "host/quartzcore/CABasicAnimation.h"

#include <algorithm>

namespace {

constexpr CGFloat topInset = 64; // under the status bar and the navigation bar
constexpr CGFloat groupGap = 35;
constexpr CGFloat footerGap = 8;
constexpr CGFloat textInset = 15;
constexpr NSTimeInterval fadeDuration = 0.3;

// Grouped rows on an iPad keep a margin at each side, as Settings draws them.
CGFloat sideMargin(CGFloat width) {
    // A width of 768 gives margins of 56 and rows 656 wide; a width of 320 gives no margin and
    // rows across the full width.
    return width >= 600 ? 56 : 0;
}

Ref<UIColor> separatorColor() {
    return UIColor::colorWithRedGreenBlueAlpha(200 / 255.0, 199 / 255.0, 204 / 255.0, 1);
}

Ref<UIColor> footerColor() {
    return UIColor::colorWithRedGreenBlueAlpha(109 / 255.0, 109 / 255.0, 114 / 255.0, 1);
}

} // namespace

Ref<UIColor> PSGroupedTable::backgroundGray() {
    return UIColor::colorWithRedGreenBlueAlpha(239 / 255.0, 239 / 255.0, 244 / 255.0, 1);
}

PSGroupedTable* PSGroupedTable::initWithFrame(CGRect frame) {
    UIScrollView::initWithFrame(frame);
    setBackgroundColor(backgroundGray());
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    return this;
}

// The views are taken out of the table before the entries go, since the table would otherwise go
// on showing them beside the new ones.
void PSGroupedTable::clear() {
    for (Entry& entry : m_entries) {
        if (entry.cell)
            entry.cell->removeFromSuperview();
        if (entry.footer)
            entry.footer->removeFromSuperview();
        if (entry.separator)
            entry.separator->removeFromSuperview();
    }
    m_entries.clear();
}

void PSGroupedTable::reload(const PSSpecifierList& specifiers, PSListController* controller) {
    clear();
    // Null specifiers get no entry, so an entry's index can be lower than the specifier's index in
    // the list.
    for (const Ref<PSSpecifier>& specifier : specifiers) {
        if (!specifier)
            continue;
        Entry entry{specifier, nullptr, nullptr, nullptr};
        // Every group gets a footer label, even with no text to show, because layoutSubviews uses
        // a group's footer without checking it.
        if (specifier->isGroup()) {
            entry.cell = makeHeader(specifier);
            entry.footer = alloc<UILabel>()->initWithFrame(CGRectZero);
            entry.footer->setFont(UIFont::systemFontOfSize(13));
            entry.footer->setTextColor(footerColor());
            entry.footer->setNumberOfLines(0);
            addSubview(entry.footer);
            updateFooter(entry);
        } else {
            entry.cell = makeCell(specifier, controller);
            entry.cell->setValue(specifier->performGetter());
        }
        if (entry.cell)
            addSubview(entry.cell);
        if (!specifier->isGroup()) {
            // Over the cells: a cell's own background would hide the hairline.
            entry.separator = alloc<UIView>()->initWithFrame(CGRectZero);
            entry.separator->setBackgroundColor(separatorColor());
            addSubview(entry.separator);
        }
        m_entries.push_back(std::move(entry));
    }
    layoutSubviews();
}

// The row's cellClass when it names a cell class, else the framework's cell for its type.
Ref<PSTableCell> PSGroupedTable::makeCell(const Ref<PSSpecifier>& specifier,
                                          PSListController* controller) const {
    Class* cls = specifier->classProperty("cellClass");
    // A class that does not derive from PSTableCell is passed over just like a missing one, and
    // the cell type decides instead.
    if (!cls || !cls->isSubclassOf(PSTableCell::staticClass())) {
        const NSInteger type = specifier->cellType();
        cls = type == PSSwitchCell    ? PSSwitchTableCell::staticClass()
              : type == PSSegmentCell ? PSSegmentTableCell::staticClass()
                                      : PSTableCell::staticClass();
    }
    // Only a link to a list of choices takes the Value1 style, which has room for a detail text
    // beside the title.
    const NSInteger style =
        specifier->cellType() == PSLinkListCell ? UITableViewCellStyleValue1 : UITableViewCellStyleDefault;
    // The initialiser is sent by selector, so a cell class's own registered version of it runs.
    Ref<PSTableCell> cell =
        cast<PSTableCell>(send<id>(cls->createInstance(), "initWithStyle:reuseIdentifier:specifier:", style,
                                   std::string(cls->name()), specifier));
    if (cell)
        cell->setListController(controller);
    return cell;
}

// A group's header view: the cell class its headerCellClass names, made with initWithSpecifier:.
Ref<PSTableCell> PSGroupedTable::makeHeader(const Ref<PSSpecifier>& group) const {
    Class* cls = objc_getClass(group->stringProperty("headerCellClass"));
    // Without a usable header class the group has no cell, and layoutSubviews puts a plain gap in
    // its place.
    if (!cls || !cls->isSubclassOf(PSTableCell::staticClass()))
        return nullptr;
    return cast<PSTableCell>(send<id>(cls->createInstance(), "initWithSpecifier:", group));
}

void PSGroupedTable::updateFooter(Entry& entry) {
    entry.footer->setText(entry.specifier->stringProperty("footerText"));
}

void PSGroupedTable::reloadEntry(std::size_t index, bool animated) {
    if (index >= m_entries.size())
        return;
    Entry& entry = m_entries[index];
    // For a group the footer is what gets refreshed and faded; its header cell is left as it is.
    Ref<UIView> redrawn = entry.footer ? Ref<UIView>(entry.footer) : Ref<UIView>(entry.cell);
    if (entry.footer)
        updateFooter(entry);
    else if (entry.cell)
        entry.cell->setValue(entry.specifier->performGetter());
    // A new footer text can have another height, which moves everything below it, so the whole
    // table is laid out and not just this entry.
    layoutSubviews();
    if (!animated || !redrawn)
        return;
    // The fade runs from 0 to 1 on the layer's opacity as an animation alone; the view's own alpha
    // is not changed.
    Ref<CABasicAnimation> fade = CABasicAnimation::withKeyPath("opacity");
    fade->setFromValue(CAValue(0.0));
    fade->setToValue(CAValue(1.0));
    fade->setDuration(fadeDuration);
    redrawn->layer()->addAnimationForKey(fade, "reload");
}

void PSGroupedTable::refreshValues() {
    for (Entry& entry : m_entries)
        if (!entry.specifier->isGroup() && entry.cell)
            entry.cell->setValue(entry.specifier->performGetter());
}

void PSGroupedTable::layoutSubviews() {
    UIScrollView::layoutSubviews();
    const CGFloat width = bounds().size.width;
    const CGFloat margin = sideMargin(width);
    // Held at 0 so that a table narrower than its margins does not get rows of negative width.
    const CGFloat rowWidth = std::max(0.0, width - 2 * margin);
    // A list that does not open with a group still keeps a group's gap under the bars.
    const bool opensWithGroup = !m_entries.empty() && m_entries.front().specifier->isGroup();
    // Either way the first row of a list without a header cell starts at 64 + 35 = 99: here when
    // no group opens the list, or in the loop when the group adds its gap.
    CGFloat y = topInset + (opensWithGroup ? 0 : groupGap);
    // Both pointers refer into m_entries, which must not grow or shrink during this pass.
    Entry* openGroup = nullptr;
    Entry* previousRow = nullptr;
    // Places the open group's footer below its last row and moves y past it. If the rows end at y
    // = 200 and the text is 16 high, the footer sits at 208 and y becomes 224. An empty footer
    // takes no space, and rows ahead of the first group have none.
    auto closeGroup = [&] {
        if (!openGroup || openGroup->footer->text().empty())
            return;
        const CGFloat textWidth = std::max(0.0, rowWidth - 2 * textInset);
        // The large height leaves the text free to wrap to as many lines as it needs within
        // textWidth.
        CGSize size = openGroup->footer->sizeThatFits(CGSizeMake(textWidth, 10000));
        openGroup->footer->setFrame(CGRectMake(margin + textInset, y + footerGap, textWidth, size.height));
        y += footerGap + size.height;
    };
    for (Entry& entry : m_entries) {
        if (entry.specifier->isGroup()) {
            // The previous group's footer has to be placed before this group takes any space, as
            // it belongs above it.
            closeGroup();
            openGroup = &entry;
            // Forgetting the last row keeps the first row of this group without a hairline.
            previousRow = nullptr;
            // An empty footer keeps this zero frame; closeGroup gives a real one to a footer with
            // text.
            entry.footer->setFrame(CGRectZero);
            if (!entry.cell) {
                y += groupGap;
                continue;
            }
            // A header cell brings its own height in place of groupGap, so no gap is added above
            // it.
            const CGFloat height = entry.cell->preferredHeightForWidth(rowWidth);
            entry.cell->setFrame(CGRectMake(margin, y, rowWidth, height));
            y += height;
            continue;
        }
        if (!entry.cell)
            continue;
        const CGFloat height = entry.cell->preferredHeightForWidth(rowWidth);
        entry.cell->setFrame(CGRectMake(margin, y, rowWidth, height));
        // One hairline between each two rows of a group, along the top of the lower one.
        entry.separator->setFrame(
            previousRow ? CGRectMake(margin + textInset, y - 0.25, rowWidth - textInset, 0.5) : CGRectZero);
        previousRow = &entry;
        y += height;
    }
    // No further group follows to close the last one, so its footer is placed here.
    closeGroup();
    // The extra gap lets the list scroll a little past its last row or footer.
    setContentSize(CGSizeMake(width, y + groupGap));
}

TRIVELA_CLASS(PSGroupedTable, [](ClassBuilder<PSGroupedTable>&) {});
