#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Types.h"

#include <cairo.h>
#include <memory>
#include <pango/pango.h>
#include <string>

// How a label sets its text; the numbers are UIKit's.
struct TextStyle {
    std::string fontName;
    CGFloat pointSize = 17;
    NSInteger numberOfLines = 1; // 0: as many as the text needs
    NSInteger lineBreakMode = 4; // NSLineBreakMode: 0 word, 1 char, 2 clip, 3 head, 4 tail, 5 middle
    NSInteger alignment = 0;     // NSTextAlignment: 0 left, 1 centre, 2 right
};

// Text laid out by pango the way a label lays it out. Measuring and drawing both go through it, so a
// label's text lands exactly in the size it was measured to.
class TextLayout {
public:
    // A maxWidth of 0 or less sets each paragraph on one line.
    TextLayout(const std::string& text, const TextStyle& style, CGFloat maxWidth);

    // The size of the lines shown, in points, not rounded.
    CGSize size() const { return m_size; }
    // Draws the shown lines with the layout's top left at origin, in the source colour of cr.
    void draw(cairo_t* cr, CGPoint origin) const;

private:
    void setLineHeight(CGFloat pointSize);
    void measureShownLines(NSInteger numberOfLines);

    std::unique_ptr<PangoContext, decltype(&g_object_unref)> m_context;
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> m_layout;
    CGSize m_size{0, 0};
    // Down from where pango puts the first baseline to where Helvetica Neue's would be.
    CGFloat m_baselineShift = 0;
};
