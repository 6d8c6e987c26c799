#pragma once

#include "host/preferences/PSSpecifier.h"
#include "host/uikit/UITableViewCell.h"

class PSListController;

// A row of a list page, drawn by its specifier's cell type: the label (and icon), a disclosure chevron for
// links, the chosen title for list links, a check mark for chosen list items, a tinted title for buttons.
// A page's header views are cells too, made by class name with initWithSpecifier:.
class PSTableCell : public UITableViewCell {
    TRIVELA_OBJECT(PSTableCell, UITableViewCell)
public:
    static constexpr CGFloat rowHeight = 44;

    static NSInteger cellTypeFromString(const std::string& name);

    virtual PSTableCell* initWithStyleReuseIdentifierSpecifier(NSInteger style,
                                                               const std::string& reuseIdentifier,
                                                               Ref<PSSpecifier> specifier);
    virtual PSTableCell* initWithSpecifier(Ref<PSSpecifier> specifier);
    virtual CGFloat preferredHeightForWidth(CGFloat width);

    Ref<PSSpecifier> specifier() const { return m_specifier; }
    NSInteger type() const { return m_specifier ? m_specifier->cellType() : PSGroupCell; }
    // Shows the value the row's getter answers.
    virtual void setValue(const std::optional<PlistValue>& value);
    // The value as the row shows it: "on"/"off", the chosen title, the selected segment; empty for none.
    virtual std::string displayedValue() const;
    void setChecked(BOOL checked);

    void setListController(PSListController* controller);
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    void setAccessoryText(const std::string& text, Ref<UIColor> color);

    Ref<PSSpecifier> m_specifier;
    Weak<PSListController> m_list;
    BOOL m_checked = NO;
};
