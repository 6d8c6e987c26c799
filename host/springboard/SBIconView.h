#pragma once

#include "host/uikit/UIView.h"

#include <string>

class SBIcon;
class SBIconBadgeView;
class SBIconImageView;

// An icon on the home screen: its image, its name below it and, while it has a badge, a badge view at its
// top right. Every change of the badge goes through `_updateAccessoryViewWithAnimation:`.
class SBIconView : public UIView {
    TRIVELA_OBJECT(SBIconView, UIView)
public:
    static constexpr CGFloat labelHeight = 20;
    static inline const std::string labelFontName = "HelveticaNeue";
    static constexpr CGFloat labelFontSize = 12;
    // How far the badge reaches past the icon's top right corner.
    static constexpr CGFloat badgeOverhang = 10;

    // 76 x 76 on an iPad, 60 x 60 on an iPhone.
    static CGSize defaultIconSize();

    SBIconView* initWithIcon(SBIcon* icon);

    Ref<SBIcon> icon() const;
    Ref<SBIconImageView> iconImageView() const;
    // Brings the badge view in line with the icon's badge: made with init when one appears, its text
    // set (which resizes it) on each change, taken away when the badge goes.
    void updateAccessoryViewWithAnimation(BOOL animated);
    Ref<SBIconBadgeView> badgeView() const;
    // A touch lifted inside the icon taps it.
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    void addLabel(CGSize iconSize);
    void placeBadge();

    Ref<SBIcon> m_icon;
    Ref<SBIconImageView> m_imageView;
    Ref<SBIconBadgeView> m_badgeView;
};
