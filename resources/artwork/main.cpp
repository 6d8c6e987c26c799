#include "resources/artwork/ArtworkTable.h"

#include <iostream>

// Draws the item's artwork into the device folders under the root given as the only argument.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: trivela-artwork ROOT\n";
        return 2;
    }
    for (const auto& artwork : artwork::artworkTable()) {
        if (const auto error = artwork::writeArtwork(argv[1], artwork); !error.empty()) {
            std::cerr << "trivela-artwork: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
