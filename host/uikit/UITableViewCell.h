#pragma once

#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"

#include <string>

enum UITableViewCellStyle : NSInteger {
    UITableViewCellStyleDefault = 0,
    UITableViewCellStyleValue1 = 1,
    UITableViewCellStyleValue2 = 2,
    UITableViewCellStyleSubtitle = 3,
};

enum UITableViewCellAccessoryType : NSInteger {
    UITableViewCellAccessoryNone = 0,
    UITableViewCellAccessoryDisclosureIndicator = 1,
    UITableViewCellAccessoryDetailDisclosureButton = 2,
    UITableViewCellAccessoryCheckmark = 3,
};

// A row of a table: a content view holding an image view, a text label and, by style, a detail label, and
// an accessory on the right.
class UITableViewCell : public UIView {
    TRIVELA_OBJECT(UITableViewCell, UIView)
public:
    static constexpr CGFloat defaultHeight = 44;

    virtual UITableViewCell* initWithStyleReuseIdentifier(NSInteger style,
                                                          const std::string& reuseIdentifier);

    NSInteger style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    Ref<UIView> contentView();
    Ref<UILabel> textLabel();
    // Nil for the default style, which has none.
    Ref<UILabel> detailTextLabel();
    Ref<UIImageView> imageView();
    void setAccessoryType(NSInteger type) { m_accessoryType = type; }
    Ref<UIView> accessoryView() const { return m_accessoryView; }
    void setAccessoryView(Ref<UIView> view);

    void layoutSubviews() override;

private:
    NSInteger m_style = UITableViewCellStyleDefault;
    std::string m_reuseIdentifier;
    Ref<UIView> m_contentView;
    Ref<UILabel> m_textLabel;
    Ref<UILabel> m_detailTextLabel;
    Ref<UIImageView> m_imageView;
    NSInteger m_accessoryType = UITableViewCellAccessoryNone;
    Ref<UIView> m_accessoryView;
};
