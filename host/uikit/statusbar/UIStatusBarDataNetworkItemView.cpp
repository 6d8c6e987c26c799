/*
 * Draws the Wi-Fi fan in white on a canvas 16 points wide and as high as the bar, overriding the
 * base class's search for an image file.
 */
#include "host/uikit/statusbar/UIStatusBarDataNetworkItemView.h"

#include "host/uikit/statusbar/DrawnImage.h"

#include <cmath>

TRIVELA_CLASS(UIStatusBarDataNetworkItemView, [](ClassBuilder<UIStatusBarDataNetworkItemView>&) {});

Ref<UIImage> UIStatusBarDataNetworkItemView::contentImage() const {
    constexpr CGFloat width = 16;
    return drawnImage({width, height}, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        CGFloat centreY = 15;
        cairo_move_to(cr, width / 2, centreY);
        // Cairo's y axis points down, so -135 to -45 degrees sweeps over the top. The outer arc
        // with half its line reaches y = 15 - 8.5 - 0.8 = 5.7.
        cairo_arc(cr, width / 2, centreY, 2.5, -3 * M_PI / 4, -M_PI / 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.6);
        for (CGFloat radius : {5.5, 8.5}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, width / 2, centreY, radius, -3 * M_PI / 4, -M_PI / 4);
            cairo_stroke(cr);
        }
    });
}
