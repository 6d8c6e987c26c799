#pragma once

#include "resources/artwork/Artwork.h"

#include <vector>

namespace artwork {

// Every image file of the device, with its size and how it is drawn.
std::vector<Artwork> artworkTable();

} // namespace artwork
