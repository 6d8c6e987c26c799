#pragma once

#include "host/uikit/UIColor.h"

#include <string>
#include <vector>

// The twelve colours the colour page offers, in card order.
const std::vector<std::string>& cardColorNames();
// A colour name to its colour by the shared table; any other name, or none, gives red.
Ref<UIColor> colorFrom(const std::string& name);
// A card colour to its name; anything else, no colour included, gives "red". "clear" is never answered.
std::string stringFromColor(const Ref<UIColor>& colour);
// The card index of a colour, or -1.
int cardIndexOf(const Ref<UIColor>& colour);
