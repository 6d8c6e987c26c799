/*
 * A settings row whose accessory is a UISwitch. The base initialiser stores the specifier,
 * setValue brings a stored value to the switch, and a flip travels back through controlChanged to
 * the specifier's setter. The switch itself holds the state that displayedValue reads.
 */
#include "host/preferences/PSSwitchTableCell.h"

PSSwitchTableCell*
PSSwitchTableCell::initWithStyleReuseIdentifierSpecifier(NSInteger style, const std::string& reuseIdentifier,
                                                         Ref<PSSpecifier> specifier) {
    PSTableCell::initWithStyleReuseIdentifierSpecifier(style, reuseIdentifier, std::move(specifier));
    m_control = alloc<UISwitch>()->initWithFrame(CGRectZero);
    // The selector text must match the one registered for controlChanged below, since the switch
    // finds the method by that name.
    m_control->addTargetActionForControlEvents(id(this), "controlChanged:", UIControlEventValueChanged);
    setAccessoryView(m_control);
    return this;
}

void PSSwitchTableCell::setValue(const std::optional<PlistValue>& value) {
    // No value, or one that boolValue can't read, shows as off.
    m_control->setOn(boolValue(value ? &*value : nullptr).value_or(false));
}

std::string PSSwitchTableCell::displayedValue() const {
    return m_control->isOn() ? "on" : "off";
}

void PSSwitchTableCell::controlChanged(const id&) {
    if (Ref<PSSpecifier> row = specifier())
        row->performSetter(PlistValue::boolean(m_control->isOn()));
}

TRIVELA_CLASS(PSSwitchTableCell, [](ClassBuilder<PSSwitchTableCell>& cls) {
    cls.method<&PSSwitchTableCell::control>("control");
    cls.method<&PSSwitchTableCell::controlChanged>("controlChanged:");
});
