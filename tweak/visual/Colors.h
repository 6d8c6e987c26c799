#pragma once

#include "host/runtime/Runtime.h"

#include <string>
#include <string_view>
#include <vector>

class UIColor;

// The thirteen colour names that the settings store, in the order they are matched.
const std::vector<std::string>& colorNames();
// UIKit's colour of that name; red for any other text, letter case included.
Ref<UIColor> colorNamed(std::string_view name);
// The colour a settings key names. Only a missing settings file gives the fallback name; a file without
// the key, or with a value that is no name, gives red.
Ref<UIColor> color(const std::string& key, const std::string& fallbackName);
