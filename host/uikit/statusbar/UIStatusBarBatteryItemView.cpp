/*
 * Draws the battery item from one charge level shared by all battery views: the percentage as
 * text, then the outline, its filling and the terminal.
 */
#include "host/uikit/statusbar/UIStatusBarBatteryItemView.h"

#include "host/coretext/TextLayout.h"
#include "host/uikit/statusbar/DrawnImage.h"

#include <algorithm>
#include <cmath>

TRIVELA_CLASS(UIStatusBarBatteryItemView, [](ClassBuilder<UIStatusBarBatteryItemView>&) {});

namespace {

int& level() {
    static int percent = 100;
    return percent;
}

constexpr CGFloat bodyWidth = 22;
constexpr CGFloat bodyHeight = 10;
constexpr CGFloat gap = 4;

} // namespace

void UIStatusBarBatteryItemView::setBatteryLevel(int percent) {
    // Out-of-range values are clamped, so 130 becomes 100. Storing the level redraws nothing;
    // contentImage reads it when it next runs.
    level() = std::clamp(percent, 0, 100);
}

int UIStatusBarBatteryItemView::batteryLevel() {
    return level();
}

Ref<UIImage> UIStatusBarBatteryItemView::contentImage() const {
    TextStyle style;
    style.fontName = "HelveticaNeue";
    style.pointSize = 12;
    TextLayout percent(std::to_string(level()) + "%", style, 0);
    CGSize text = percent.size();
    // Text 25.3 wide gives 26 + 4 + 22 + 2 = 54; the last 2 are for the terminal.
    CGFloat width = std::ceil(text.width) + gap + bodyWidth + 2;
    return drawnImage({width, height}, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        percent.draw(cr, CGPointMake(0, (height - text.height) / 2));
        CGFloat x = std::ceil(text.width) + gap;
        CGFloat y = (height - bodyHeight) / 2;
        cairo_set_line_width(cr, 1);
        // The half-point inset keeps the one-point line inside the 22 by 10 body.
        cairo_rectangle(cr, x + 0.5, y + 0.5, bodyWidth - 1, bodyHeight - 1);
        cairo_stroke(cr);
        // At 50 percent the filling is 9 of the 18 points inside.
        cairo_rectangle(cr, x + 2, y + 2, (bodyWidth - 4) * level() / 100.0, bodyHeight - 4);
        cairo_rectangle(cr, x + bodyWidth, y + 3, 2, bodyHeight - 6);
        cairo_fill(cr);
    });
}
