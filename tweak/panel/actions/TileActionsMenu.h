#pragma once

#include "host/runtime/Runtime.h"

// The long-press menu under the tiles: a text offering to clear (or, with `badge`, close) every tile, with
// Cancel and OK. Opening it stills the tile area and grows the panel by the resize rule to uncover it.
void openTileMenu(const id& springBoard);
// The menu's views go and the tile area takes touches again.
void removeTileMenu();

namespace tileActions {

// OK in the menu: in running-apps mode on 8.0 and later every app of the switcher ends first; then every
// tile closes and the menu goes. In a namespace of its own: the global `okay` is the flag it sets.
void okay(id self, SEL _cmd);

} // namespace tileActions
