/*
 * Holds a label's text and style, and measures the text for its fitted size. The constructor and
 * the setters keep font and colour non-nil, which the measuring relies on.
 */
#include "host/uikit/UILabel.h"

#include "host/coretext/TextMetrics.h"

UILabel::UILabel() {
    setUserInteractionEnabled(NO);
    // A font must be in place from the start because sizeThatFits uses m_font without a check.
    m_font = UIFont::systemFontOfSize(17);
    m_textColor = UIColor::blackColor();
}

void UILabel::setFont(Ref<UIFont> font) {
    m_font = font ? std::move(font) : UIFont::systemFontOfSize(17);
}

void UILabel::setTextColor(Ref<UIColor> color) {
    m_textColor = color ? std::move(color) : UIColor::blackColor();
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    // A width of 0 stands for no limit, so a single line ignores the offered width. With any other
    // line count, including 0, the text wraps at the width given.
    CGFloat maxWidth = m_numberOfLines == 1 ? 0 : size.width;
    return measureText(m_text, m_font->fontName(), m_font->pointSize(), maxWidth, int(m_numberOfLines));
}

TRIVELA_CLASS(UILabel, [](ClassBuilder<UILabel>& cls) {
    cls.method<&UILabel::text>("text");
    cls.method<&UILabel::setText>("setText:");
    cls.method<&UILabel::font>("font");
    cls.method<&UILabel::setFont>("setFont:");
    cls.method<&UILabel::textColor>("textColor");
    cls.method<&UILabel::setTextColor>("setTextColor:");
    cls.method<&UILabel::textAlignment>("textAlignment");
    cls.method<&UILabel::setTextAlignment>("setTextAlignment:");
    cls.method<&UILabel::numberOfLines>("numberOfLines");
    cls.method<&UILabel::setNumberOfLines>("setNumberOfLines:");
    cls.method<&UILabel::lineBreakMode>("lineBreakMode");
    cls.method<&UILabel::setLineBreakMode>("setLineBreakMode:");
    cls.method<&UILabel::isEnabled>("isEnabled");
    cls.method<&UILabel::setEnabled>("setEnabled:");
});
