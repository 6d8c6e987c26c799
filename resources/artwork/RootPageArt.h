#pragma once

#include <cairo.h>

// The images of the settings pane's root page: its icon, row icons, share button, title and pattern.
namespace artwork {

void drawSettingsIcon(cairo_t* cr, double width, double height);
void drawEnableIcon(cairo_t* cr, double width, double height);
void drawConfigurationIcon(cairo_t* cr, double width, double height);
void drawContactIcon(cairo_t* cr, double width, double height);
void drawShareGlyph(cairo_t* cr, double width, double height);
void drawTitle(cairo_t* cr, double width, double height);
void drawPattern(cairo_t* cr, double width, double height);

} // namespace artwork
