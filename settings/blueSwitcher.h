#pragma once

#include "host/preferences/PSSwitchTableCell.h"

// The pane's switch cell: its switch is tinted with the pane's pattern.
class blueSwitcher : public PSSwitchTableCell {
    TRIVELA_OBJECT(blueSwitcher, PSSwitchTableCell)
public:
    blueSwitcher* initWithStyleReuseIdentifierSpecifier(NSInteger style, const std::string& reuseIdentifier,
                                                        Ref<PSSpecifier> specifier) override;
};
