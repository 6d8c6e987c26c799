#pragma once

#include "host/uikit/UIControl.h"
#include "host/uikit/UIGeometry.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"

#include <map>
#include <optional>
#include <string>

enum UIButtonType : NSInteger {
    UIButtonTypeCustom = 0,
    UIButtonTypeSystem = 1,
    UIButtonTypeRoundedRect = UIButtonTypeSystem,
};

// A control with a title, title colour, image and background image per state, falling back to the normal
// state's. Its title label and image view are subviews, centred in its bounds.
class UIButton : public UIControl {
    TRIVELA_OBJECT(UIButton, UIControl)
public:
    static Ref<UIButton> buttonWithType(NSInteger type);
    UIButton* initWithFrame(CGRect frame) override;

    void setTitleForState(const std::string& title, NSUInteger state);
    std::string titleForState(NSUInteger state) const;
    void setTitleColorForState(Ref<UIColor> color, NSUInteger state);
    Ref<UIColor> titleColorForState(NSUInteger state) const;
    void setImageForState(Ref<UIImage> image, NSUInteger state);
    Ref<UIImage> imageForState(NSUInteger state) const;

    std::string currentTitle() const { return titleForState(state()); }
    Ref<UIColor> currentTitleColor() const { return titleColorForState(state()); }
    Ref<UIImage> currentImage() const { return imageForState(state()); }
    Ref<UILabel> titleLabel();
    Ref<UIImageView> imageView();
    // The title is centred in the bounds less these insets.
    void setTitleEdgeInsets(UIEdgeInsets insets);

    void setEnabled(BOOL enabled) override;
    void setSelected(BOOL selected) override;
    void setHighlighted(BOOL highlighted) override;
    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override;

private:
    template <class T>
    static std::optional<T> forState(const std::map<NSUInteger, T>& values, NSUInteger state);
    void updateContent();

    NSInteger m_type = UIButtonTypeCustom;
    std::map<NSUInteger, std::string> m_titles;
    std::map<NSUInteger, Ref<UIColor>> m_titleColors;
    std::map<NSUInteger, Ref<UIImage>> m_images;
    Ref<UILabel> m_titleLabel;
    Ref<UIImageView> m_imageView;
    UIEdgeInsets m_titleEdgeInsets;
};
