/*
 * Finds a colour's place in the fixed list of card names, and from that its name.
 */
#include "settings/PaneColors.h"

#include "tweak/visual/Colors.h"

// The order matters because cardIndexOf returns positions in it: red is 0, white is 11.
const std::vector<std::string>& cardColorNames() {
    static const std::vector<std::string> names = {"red",     "orange", "yellow", "green", "cyan",  "blue",
                                                   "magenta", "purple", "brown",  "gray",  "black", "white"};
    return names;
}

Ref<UIColor> colorFrom(const std::string& name) {
    return colorNamed(name);
}

int cardIndexOf(const Ref<UIColor>& colour) {
    if (!colour)
        return -1;
    const std::vector<std::string>& names = cardColorNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (colorNamed(names[i])->isEqual(id(colour)))
            return int(i);
    return -1;
}

// No colour, or one outside the list, reads as red.
std::string stringFromColor(const Ref<UIColor>& colour) {
    const int index = cardIndexOf(colour);
    return index < 0 ? "red" : cardColorNames()[std::size_t(index)];
}
