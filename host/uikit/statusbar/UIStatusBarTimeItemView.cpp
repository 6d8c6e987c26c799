/*
 * Draws the current time as white text in an image fitted to its width. Each call reads the wall
 * clock anew, so calling updateContents is enough to bring the view up to date.
 */
#include "host/uikit/statusbar/UIStatusBarTimeItemView.h"

#include "host/coretext/TextLayout.h"
#include "host/foundation/WallClock.h"
#include "host/uikit/statusbar/DrawnImage.h"

#include <cmath>

TRIVELA_CLASS(UIStatusBarTimeItemView, [](ClassBuilder<UIStatusBarTimeItemView>&) {});

Ref<UIImage> UIStatusBarTimeItemView::contentImage() const {
    TextStyle style;
    style.fontName = fontName;
    style.pointSize = fontSize;
    TextLayout layout(WallClock::current().format("h:mm a"), style, 0);
    CGSize size = layout.size();
    // Rounding up keeps the last glyph whole: text 50.3 points wide gets a canvas of 51.
    return drawnImage({std::ceil(size.width), height}, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        layout.draw(cr, CGPointMake(0, (height - size.height) / 2));
    });
}
