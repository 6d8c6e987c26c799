/*
 * Lays a string out with pango and paints it through cairo, converting between points and pango's
 * integer units of 1/PANGO_SCALE. The constructor sets font, line height, text, alignment,
 * wrapping and limits first and measures last, since the size and baseline depend on all of them.
 * Drawing clips to that measured size and moves the text by the stored baseline shift, so neither
 * is computed again.
 */
#include "host/coretext/TextLayout.h"

#include "host/coretext/FontDescription.h"
#include "host/coretext/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

namespace {

PangoContext* makeContext() {
    // The new context is the caller's to release, while the default font map stays pango's.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted metrics and unrounded glyph positions keep a layout the same size at every scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    // The context keeps its own copy of the options.
    cairo_font_options_destroy(options);
    // At 72 dots per inch a point is one user unit, so a 17 point face needs no scaling.
    pango_cairo_context_set_resolution(context, 72);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

// Modes without an ellipsis, and unknown ones, cut nothing short here.
PangoEllipsizeMode ellipsizeFor(NSInteger lineBreakMode) {
    switch (lineBreakMode) {
    case 3:
        return PANGO_ELLIPSIZE_START;
    case 4:
        return PANGO_ELLIPSIZE_END;
    case 5:
        return PANGO_ELLIPSIZE_MIDDLE;
    default:
        return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment alignmentFor(NSInteger alignment) {
    if (alignment == 1)
        return PANGO_ALIGN_CENTER;
    return alignment == 2 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
}

} // namespace

TextLayout::TextLayout(const std::string& text, const TextStyle& style, CGFloat maxWidth)
    : m_context(makeContext(), g_object_unref), m_layout(pango_layout_new(m_context.get()), g_object_unref) {
    PangoLayout* layout = m_layout.get();
    // Pango copies the description, so the temporary may die with this statement.
    pango_layout_set_font_description(layout, fontDescriptionFor(style.fontName, style.pointSize).get());
    setLineHeight(style.pointSize);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, alignmentFor(style.alignment));
    // Word wrapping still breaks inside a word that is wider than the whole line.
    pango_layout_set_wrap(layout, style.lineBreakMode == 1 ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    if (maxWidth > 0)
        pango_layout_set_width(layout, int(maxWidth * PANGO_SCALE));
    // Truncation marks the last line a label shows; with no line limit there is nothing to truncate.
    if (maxWidth > 0 && style.numberOfLines > 0) {
        pango_layout_set_ellipsize(layout, ellipsizeFor(style.lineBreakMode));
        // A negative height counts lines per paragraph, so text of several paragraphs can still
        // have more lines than the limit; measureShownLines stops at it.
        pango_layout_set_height(layout, -int(style.numberOfLines));
    }
    // Pango gives empty text one line of height. Skipping the measurement leaves the size at zero,
    // and draw then paints nothing.
    if (!text.empty())
        measureShownLines(style.numberOfLines);
    m_baselineShift = baselineFor(style.pointSize) - CGFloat(pango_layout_get_baseline(layout)) / PANGO_SCALE;
}

// Lines as high as UIKit's, whatever the stand-in face's own ascent and descent.
void TextLayout::setLineHeight(CGFloat pointSize) {
    PangoAttrList* attributes = pango_attr_list_new();
    // The list takes over the attribute, which by default covers the whole text, whatever is set
    // later.
    pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(
                                           int(std::lround(lineHeightFor(pointSize) * PANGO_SCALE))));
    pango_layout_set_attributes(m_layout.get(), attributes);
    pango_attr_list_unref(attributes);
}

void TextLayout::measureShownLines(NSInteger numberOfLines) {
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout.get());
    int width = 0;
    int bottom = 0;
    NSInteger shown = 0;
    // A layout has at least one line, and the limit is tested before moving on: three lines of 20
    // points with a limit of 2 give a bottom of 40.
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        width = std::max(width, logical.width);
        bottom = logical.y + logical.height;
        ++shown;
    } while ((numberOfLines <= 0 || shown < numberOfLines) && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    m_size = {CGFloat(width) / PANGO_SCALE, CGFloat(bottom) / PANGO_SCALE};
}

void TextLayout::draw(cairo_t* cr, CGPoint origin) const {
    if (m_size.height <= 0)
        return;
    cairo_save(cr);
    // Lines past the label's limit are laid out but not shown.
    cairo_rectangle(cr, origin.x - m_size.width - 1e4, origin.y, m_size.width + 2e4, m_size.height);
    // With origin x 0 and width 50 the clip runs from -10050 to 10000, so in practice it cuts only
    // above and below.
    cairo_clip(cr);
    cairo_move_to(cr, origin.x, origin.y + m_baselineShift);
    pango_cairo_update_context(cr, m_context.get());
    // The context now follows the transformation of cr, so what the layout cached under the old
    // one must go.
    pango_layout_context_changed(m_layout.get());
    pango_cairo_show_layout(cr, m_layout.get());
    cairo_restore(cr);
}
