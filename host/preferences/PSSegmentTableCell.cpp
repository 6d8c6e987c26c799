/*
 * Shows a row's choices as segments and converts between the selected index and the stored string.
 * The specifier's titles label the segments, and its values, matched by position, are what
 * setValue looks up and controlChanged stores.
 */
#include "host/preferences/PSSegmentTableCell.h"

PSSegmentTableCell*
PSSegmentTableCell::initWithStyleReuseIdentifierSpecifier(NSInteger style, const std::string& reuseIdentifier,
                                                          Ref<PSSpecifier> row) {
    PSTableCell::initWithStyleReuseIdentifierSpecifier(style, reuseIdentifier, row);
    // The control spans the cell, so the title the base class may have set is cleared.
    textLabel()->setText("");
    m_control = alloc<UISegmentedControl>()->initWithItems(row ? row->titles() : std::vector<std::string>());
    m_control->addTargetActionForControlEvents(id(this), "controlChanged:", UIControlEventValueChanged);
    contentView()->addSubview(m_control);
    return this;
}

void PSSegmentTableCell::setValue(const std::optional<PlistValue>& value) {
    const std::string* text = value ? value->asString() : nullptr;
    // A missing, non-string or unknown value leaves no segment selected. With values "a", "b" and
    // a stored "b" the index is 1; if a value occurs twice, the last one wins.
    NSInteger index = UISegmentedControl::noSegment;
    const std::vector<std::string>& values = specifier()->values();
    for (std::size_t i = 0; text && i < values.size(); ++i)
        if (values[i] == *text)
            index = NSInteger(i);
    m_control->setSelectedSegmentIndex(index);
}

std::string PSSegmentTableCell::displayedValue() const {
    return m_control->titleForSegmentAtIndex(m_control->selectedSegmentIndex());
}

void PSSegmentTableCell::layoutSubviews() {
    PSTableCell::layoutSubviews();
    const CGRect b = bounds();
    // The control keeps 15 points free at each side and is centred vertically: a cell 320 wide
    // gives it 290.
    m_control->setFrame(CGRectMake(15, (b.size.height - UISegmentedControl::height) / 2, b.size.width - 30,
                                   UISegmentedControl::height));
}

void PSSegmentTableCell::controlChanged(const id&) {
    const NSInteger index = m_control->selectedSegmentIndex();
    const std::vector<std::string>& values = specifier()->values();
    // A segment without a matching value, as when there are more titles than values, stores
    // nothing.
    if (index >= 0 && std::size_t(index) < values.size())
        specifier()->performSetter(PlistValue::string(values[std::size_t(index)]));
}

// The control reaches controlChanged by this selector, so the name must match the one given in the
// initialiser.
TRIVELA_CLASS(PSSegmentTableCell, [](ClassBuilder<PSSegmentTableCell>& cls) {
    cls.method<&PSSegmentTableCell::controlChanged>("controlChanged:");
});
