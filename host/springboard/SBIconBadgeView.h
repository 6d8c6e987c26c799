#pragma once

#include "host/uikit/UIView.h"

#include <string>

class UIFont;
class UIImage;

// The badge of an icon: made with `init`, and resized through `_resizeForTextImage:` each time its text
// changes (with nil when the badge goes away). Its class answers the system's badge look.
class SBIconBadgeView : public UIView {
    TRIVELA_OBJECT(SBIconBadgeView, UIView)
public:
    static constexpr CGFloat badgeHeight = 24;
    static inline const std::string textFontName = "HelveticaNeue";
    static constexpr CGFloat textFontSize = 16;

    SBIconBadgeView* init();
    void resizeForTextImage(const id& textImage);

    const std::string& text() const { return m_text; }
    // Draws the text's image and resizes for it, through the runtime; nothing when the text is the same.
    void setText(const std::string& text);

    // The red rounded background, and the white text drawn for a badge.
    static Ref<UIImage> checkoutBackgroundImage();
    static Ref<UIImage> checkoutImageForTextHighlighted(const std::string& text, BOOL highlighted);

private:
    std::string m_text;
    Ref<UIView> m_textView;
};
