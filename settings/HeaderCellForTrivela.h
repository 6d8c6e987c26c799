#pragma once

#include "host/preferences/PSTableCell.h"

// The root page's header: a 220-point white band with the shimmering title, whose white reaches a page
// height above it, closed at the bottom by a strip in the page's colour with a rounded tab.
class HeaderCellForTrivela : public PSTableCell {
    TRIVELA_OBJECT(HeaderCellForTrivela, PSTableCell)
public:
    static constexpr CGFloat bandHeight = 220;

    HeaderCellForTrivela* initWithSpecifier(Ref<PSSpecifier> specifier) override;
    CGFloat preferredHeightForWidth(CGFloat) override { return bandHeight; }

private:
    Ref<UIView> _logo;
    Ref<UIView> _connector;
};
