#pragma once

#include <cairo.h>

// The images of the credits page: the row chevron, the avatars and the action tiles of the detail view.
namespace artwork {

void drawChevron(cairo_t* cr, double width, double height);
void drawMessageTile(cairo_t* cr, double width, double height);
void drawMailTile(cairo_t* cr, double width, double height);
void drawFollowTile(cairo_t* cr, double width, double height);
// The credit rows' avatars: each role's mark on a gradient of its own (no likeness of anyone).
void drawOriginalAvatar(cairo_t* cr, double width, double height);
void drawDeveloperAvatar(cairo_t* cr, double width, double height);
void drawDesignerAvatar(cairo_t* cr, double width, double height);
void drawGroupAvatar(cairo_t* cr, double width, double height);

} // namespace artwork
