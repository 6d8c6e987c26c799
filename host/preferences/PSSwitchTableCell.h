#pragma once

#include "host/preferences/PSTableCell.h"
#include "host/uikit/UISwitch.h"

// A row with a switch at its right; flipping it stores YES or NO through the row's setter.
class PSSwitchTableCell : public PSTableCell {
    TRIVELA_OBJECT(PSSwitchTableCell, PSTableCell)
public:
    PSSwitchTableCell* initWithStyleReuseIdentifierSpecifier(NSInteger style,
                                                             const std::string& reuseIdentifier,
                                                             Ref<PSSpecifier> specifier) override;

    Ref<UISwitch> control() const { return m_control; }
    void setValue(const std::optional<PlistValue>& value) override;
    std::string displayedValue() const override;
    void controlChanged(const id& sender);

private:
    Ref<UISwitch> m_control;
};
