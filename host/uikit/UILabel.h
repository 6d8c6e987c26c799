#pragma once

#include "host/uikit/UIFont.h"
#include "host/uikit/UIView.h"

#include <string>

enum NSTextAlignment : NSInteger {
    NSTextAlignmentLeft = 0,
    NSTextAlignmentCenter = 1,
    NSTextAlignmentRight = 2,
    NSTextAlignmentJustified = 3,
    NSTextAlignmentNatural = 4,
};

enum NSLineBreakMode : NSInteger {
    NSLineBreakByWordWrapping = 0,
    NSLineBreakByCharWrapping = 1,
    NSLineBreakByClipping = 2,
    NSLineBreakByTruncatingHead = 3,
    NSLineBreakByTruncatingTail = 4,
    NSLineBreakByTruncatingMiddle = 5,
};

// Text in a font and colour, drawn vertically centred in the bounds. Its fitted size comes from the same
// text layout that draws it.
class UILabel : public UIView {
    TRIVELA_OBJECT(UILabel, UIView)
public:
    UILabel();
    UILabel* initWithFrame(CGRect frame) override {
        UIView::initWithFrame(frame);
        return this;
    }

    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }
    // Never nil: setting nil restores the system font of 17 points.
    Ref<UIFont> font() const { return m_font; }
    void setFont(Ref<UIFont> font);
    Ref<UIColor> textColor() const { return m_textColor; }
    void setTextColor(Ref<UIColor> color);
    NSInteger textAlignment() const { return m_textAlignment; }
    void setTextAlignment(NSInteger alignment) { m_textAlignment = alignment; }
    // 0 means as many lines as the text needs.
    NSInteger numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(NSInteger lines) { m_numberOfLines = lines; }
    NSInteger lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(NSInteger mode) { m_lineBreakMode = mode; }
    BOOL isEnabled() const { return m_enabled; }
    void setEnabled(BOOL enabled) { m_enabled = enabled; }

    // One line takes as much width as the text needs; several lines wrap within the given width.
    CGSize sizeThatFits(CGSize size) const override;

private:
    std::string m_text;
    Ref<UIFont> m_font;
    Ref<UIColor> m_textColor;
    NSInteger m_textAlignment = NSTextAlignmentLeft;
    NSInteger m_numberOfLines = 1;
    NSInteger m_lineBreakMode = NSLineBreakByTruncatingTail;
    BOOL m_enabled = YES;
};
