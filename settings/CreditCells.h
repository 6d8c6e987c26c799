/*
 * Declares one table cell that serves all the credit rows, and the thin subclasses that differ
 * only in the CreditRow they return. The base class asks row() whenever it needs content or has to
 * tell a person from the group, so the subclasses carry no state.
 */
#pragma once

#include "host/preferences/PSTableCell.h"
#include "host/uikit/UIImageView.h"
#include "settings/CreditContent.h"
#include "settings/LockedUIViewController.h"

// A credit row of the credits page: avatar, name and role, and a chevron. A person's row opens a detail
// view with their packages and ways to reach them; the group's row follows the group.
class CreditCell : public PSTableCell {
    TRIVELA_OBJECT(CreditCell, PSTableCell)
public:
    CreditCell* initWithSpecifier(Ref<PSSpecifier> specifier) override;
    // Person rows need the extra 20 points for a larger avatar and the role under the name.
    // initWithSpecifier centres its views on this same height.
    CGFloat preferredHeightForWidth(CGFloat) override { return isGroup() ? 74 : 94; }

    void presentViewController();
    void addObjectInWithNameImageAction(const id& row, const std::string& name, const std::string& image,
                                        SEL action);
    void message();
    void email();
    void followDeveloper();
    void followDesigner();
    void openPackage(const id& sender);
    void dismissViewController();
    void mailComposeControllerDidFinishWithResultError(const id& composer, NSInteger result, const id& error);
    void messageComposeViewControllerDidFinishWithResult(const id& composer, NSInteger result);

    // Null until the detail view is first built, and again after it is dismissed.
    Ref<LockedUIViewController> detail() const { return contr; }

protected:
    // Already called during initWithSpecifier, so an override must not depend on fields set later.
    virtual CreditRow row() const = 0;
    bool isGroup() const { return row() == CreditRow::Group; }

private:
    void follow();
    void composerFinished(const id& composer);
    Ref<UIView> tileRow(CGFloat y);

    Ref<UIImageView> _image;
    Ref<UILabel> _name;
    // Null in the group's row.
    Ref<UILabel> _desc;
    Ref<UIImageView> _dir;
    // Set by presentViewController and cleared by dismissViewController.
    Ref<LockedUIViewController> contr;
    std::vector<std::string> m_tilePackages; // by tile tag
};

// A further row takes a line below, a CreditRow value, its content in creditFor and a
// TRIVELA_CLASS registration.
#define TRIVELA_CREDIT_CELL(Name, Row)                                                                       \
    class Name : public CreditCell {                                                                         \
        TRIVELA_OBJECT(Name, CreditCell)                                                                     \
    protected:                                                                                               \
        CreditRow row() const override { return Row; }                                                       \
    };

TRIVELA_CREDIT_CELL(originalCell, CreditRow::Original)
TRIVELA_CREDIT_CELL(developerCell, CreditRow::Developer)
TRIVELA_CREDIT_CELL(designerCell, CreditRow::Designer)
TRIVELA_CREDIT_CELL(veskCell, CreditRow::Group)
