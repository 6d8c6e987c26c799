#pragma once

#include "tweak/core/Identifiers.h"

#include <string>

// An image of the pane, under the support folder.
inline std::string paneImage(const std::string& name) {
    return SupportDir + name;
}
