#pragma once

#include "host/preferences/PSTableCell.h"
#include "host/uikit/UISegmentedControl.h"

// A row that is one segmented control across the cell, a segment per title; choosing one stores its
// value string through the row's setter.
class PSSegmentTableCell : public PSTableCell {
    TRIVELA_OBJECT(PSSegmentTableCell, PSTableCell)
public:
    PSSegmentTableCell* initWithStyleReuseIdentifierSpecifier(NSInteger style,
                                                              const std::string& reuseIdentifier,
                                                              Ref<PSSpecifier> specifier) override;

    Ref<UISegmentedControl> control() const { return m_control; }
    void setValue(const std::optional<PlistValue>& value) override;
    std::string displayedValue() const override;
    void layoutSubviews() override;
    void controlChanged(const id& sender);

private:
    Ref<UISegmentedControl> m_control;
};
