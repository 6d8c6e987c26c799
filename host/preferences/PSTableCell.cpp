/*
 * Builds the rows of a settings page from their specifiers and reports taps to the page's list
 * controller. The initialiser dresses the cell by the specifier's cell type; later setValue and
 * setChecked update what the row shows on the right, and displayedValue reads it back as text. The
 * cell holds its specifier strongly and its list controller weakly. Cells without a specifier
 * count as group cells and stay undecorated.
 */
#include "host/preferences/PSTableCell.h"

#include "host/preferences/PSListController.h"
#include "host/uikit/UIImage.h"

#include <algorithm>
#include <map>

namespace {

Ref<UIColor> chevronColor() {
    return UIColor::colorWithRedGreenBlueAlpha(199 / 255.0, 199 / 255.0, 204 / 255.0, 1);
}

} // namespace

// An unknown name answers PSGroupCell, the same type a cell without a specifier reports.
NSInteger PSTableCell::cellTypeFromString(const std::string& name) {
    static const std::map<std::string, NSInteger> types = {
        {"PSGroupCell", PSGroupCell},
        {"PSLinkCell", PSLinkCell},
        {"PSLinkListCell", PSLinkListCell},
        {"PSListItemCell", PSListItemCell},
        {"PSTitleValueCell", PSTitleValueCell},
        {"PSSliderCell", PSSliderCell},
        {"PSSwitchCell", PSSwitchCell},
        {"PSStaticTextCell", PSStaticTextCell},
        {"PSEditTextCell", PSEditTextCell},
        {"PSSegmentCell", PSSegmentCell},
        {"PSGiantIconCell", PSGiantIconCell},
        {"PSGiantCell", PSGiantCell},
        {"PSSecureEditTextCell", PSSecureEditTextCell},
        {"PSButtonCell", PSButtonCell},
    };
    auto found = types.find(name);
    return found == types.end() ? PSGroupCell : found->second;
}

PSTableCell* PSTableCell::initWithStyleReuseIdentifierSpecifier(NSInteger style,
                                                                const std::string& reuseIdentifier,
                                                                Ref<PSSpecifier> specifier) {
    // The base initialiser comes first, because the labels and image view used below belong to the
    // base cell.
    initWithStyleReuseIdentifier(style, reuseIdentifier);
    m_specifier = std::move(specifier);
    // A missing or group specifier ends the setup here, so the lines below can use m_specifier
    // without a check.
    if (!m_specifier || m_specifier->isGroup())
        return this;
    textLabel()->setText(m_specifier->name());
    if (Ref<UIImage> icon = cast<UIImage>(m_specifier->objectProperty("iconImage")))
        imageView()->setImage(icon);
    switch (m_specifier->cellType()) {
    case PSLinkCell:
    case PSLinkListCell:
        setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
        setAccessoryText("\u203A", chevronColor());
        break;
    case PSButtonCell:
        textLabel()->setTextColor(tintColor());
        // The button's alignment property: 2 centres the title, 3 puts it at the right.
        if (std::optional<NSInteger> alignment = m_specifier->numberProperty("alignment"))
            textLabel()->setTextAlignment(*alignment == 2 ? 1 : *alignment == 3 ? 2 : 0);
        break;
    default:
        break;
    }
    return this;
}

// Goes through the virtual initialiser, so a subclass that overrides it sets up its own parts for
// header views as well.
PSTableCell* PSTableCell::initWithSpecifier(Ref<PSSpecifier> specifier) {
    return initWithStyleReuseIdentifierSpecifier(UITableViewCellStyleDefault, "headerCell",
                                                 std::move(specifier));
}

CGFloat PSTableCell::preferredHeightForWidth(CGFloat) {
    return rowHeight;
}

void PSTableCell::setValue(const std::optional<PlistValue>& value) {
    // Just link-list rows show a value here. The test also guards m_specifier below, because
    // type() answers PSGroupCell when there is none.
    if (type() != PSLinkListCell)
        return;
    if (Ref<UILabel> detail = detailTextLabel())
        detail->setText(m_specifier->titleForValue(value));
}

std::string PSTableCell::displayedValue() const {
    if (type() == PSListItemCell)
        return m_checked ? "checked" : "";
    // detailTextLabel() can't be called on a const cell, hence the cast; the label is only read.
    UITableViewCell* self = const_cast<PSTableCell*>(this);
    Ref<UILabel> detail = type() == PSLinkListCell ? self->detailTextLabel() : nullptr;
    return detail ? detail->text() : "";
}

// The accessory type and the drawn mark change together: checking draws a tinted tick in a label,
// unchecking takes the label away.
void PSTableCell::setChecked(BOOL checked) {
    m_checked = checked;
    setAccessoryType(checked ? UITableViewCellAccessoryCheckmark : UITableViewCellAccessoryNone);
    if (checked)
        setAccessoryText("\u2713", tintColor());
    else
        setAccessoryView(nullptr);
}

void PSTableCell::setAccessoryText(const std::string& text, Ref<UIColor> color) {
    Ref<UILabel> mark = alloc<UILabel>()->initWithFrame(CGRectZero);
    mark->setText(text);
    // The chevron is drawn at 26 points and other marks, such as the tick, at 18.
    mark->setFont(UIFont::systemFontOfSize(text == "\u203A" ? 26 : 18));
    mark->setTextColor(std::move(color));
    mark->setTextAlignment(1);
    // As wide as the mark needs, so that it is never cut to an ellipsis.
    const CGSize fitted = mark->sizeThatFits(CGSizeMake(100, 24));
    // The width never falls below 14, so a mark that needs 9 points gets a 14-point label with the
    // mark centred, while one that needs 17 gets 17.
    mark->setFrame(CGRectMake(0, 0, std::max(14.0, fitted.width), 24));
    setAccessoryView(mark);
}

void PSTableCell::setListController(PSListController* controller) {
    m_list = controller;
}

void PSTableCell::touchesEndedWithEvent(const UITouchSet&, Ref<UIEvent>) {
    // The controller is held weakly, so a tap that arrives after the page has gone does nothing.
    if (Ref<PSListController> list = m_list.lock())
        list->rowTapped(Ref<PSTableCell>(this));
}

TRIVELA_CLASS(PSTableCell, [](ClassBuilder<PSTableCell>& cls) {
    cls.classMethod<&PSTableCell::cellTypeFromString>("cellTypeFromString:");
    // These point to virtual methods, so a message to a subclass instance runs the subclass's
    // override.
    cls.method<&PSTableCell::initWithStyleReuseIdentifierSpecifier>(
        "initWithStyle:reuseIdentifier:specifier:");
    cls.method<&PSTableCell::initWithSpecifier>("initWithSpecifier:");
    cls.method<&PSTableCell::preferredHeightForWidth>("preferredHeightForWidth:");
    cls.method<&PSTableCell::specifier>("specifier");
});
