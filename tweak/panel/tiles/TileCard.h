#pragma once

#include "tweak/panel/tiles/Tile.h"

class UIImage;
class UIImageView;

// Cards mode: the tile image shows the app's snapshot for the current orientation, as tall as the
// screen's proportions make it, with the app's icon small at its foot and a shadow behind that icon.
// The first card of a build grows downward and records the tile area's new height in lastGheight; every
// later card grows upward, and the build then aligns all tops. Answers the small icon.
Ref<UIImageView> makeCard(const Ref<UIView>& tile, const Ref<UIImageView>& image,
                          const Ref<UIImage>& iconImage, const ListedApp& app, const TileContext& context,
                          bool firstCard);
