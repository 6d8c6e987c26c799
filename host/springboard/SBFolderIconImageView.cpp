/*
 * Draws a folder's picture in place of loading one. The base class calls imageForIcon while it
 * initialises; this override collects the images of the first app icons, then paints them in a
 * three-by-three grid over a translucent rounded square.
 */
#include "host/springboard/SBFolderIconImageView.h"

#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBFolder.h"
#include "host/springboard/SBFolderIcon.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/statusbar/DrawnImage.h"

#include <cmath>

TRIVELA_SPRINGBOARD_CLASS(SBFolderIconImageView, [](ClassBuilder<SBFolderIconImageView>&) {});

namespace {

constexpr int miniIconsPerRow = 3;

void roundedSquare(cairo_t* cr, double x, double y, double size, double radius) {
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the end of the previous one with a straight line, so four corner
    // arcs, clockwise from the top right, are enough to make the sides.
    cairo_arc(cr, x + size - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + size - radius, y + size - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + size - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

} // namespace

Ref<UIImage> SBFolderIconImageView::imageForIcon(SBIcon* icon) const {
    auto* folderIcon = cast<SBFolderIcon>(icon);
    if (!folderIcon)
        return nullptr;
    std::vector<Ref<UIImage>> images;
    for (const auto& appIcon : folderIcon->folder()->icons()) {
        if (images.size() == miniIconsPerRow * miniIconsPerRow)
            break;
        // An image that fails to load still takes its place in the list, so the later icons keep
        // their cells and the loop below leaves a gap.
        images.push_back(UIImage::imageWithContentsOfFile(appIcon->iconImagePath()));
    }
    double size = SBIconView::defaultIconSize().width;
    return drawnImage({size, size}, [&](cairo_t* cr) {
        roundedSquare(cr, 0, 0, size, size * 0.225);
        cairo_set_source_rgba(cr, 0.85, 0.87, 0.9, 0.55);
        cairo_fill(cr);
        double inset = size * 0.14;
        double gap = size * 0.05;
        // With a size of 60 the inset is 8.4 and the gap 3, which leaves 12.4 for each small icon.
        double mini = (size - 2 * inset - 2 * gap) / miniIconsPerRow;
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (!images[i])
                continue;
            cairo_surface_t* pixels = images[i]->CGImage()->surface();
            // Rows fill first: at size 60, index 4 is column 1, row 1, so x and y are both 8.4 +
            // 15.4 = 23.8.
            double x = inset + static_cast<double>(i % miniIconsPerRow) * (mini + gap);
            double y = inset + static_cast<double>(i / miniIconsPerRow) * (mini + gap);
            // The saved state is restored after each icon; otherwise the moves and scales would
            // add up from one icon to the next.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, mini / cairo_image_surface_get_width(pixels),
                        mini / cairo_image_surface_get_height(pixels));
            cairo_set_source_surface(cr, pixels, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    });
}
