#pragma once

#include "host/runtime/Types.h"

#include <memory>
#include <pango/pango.h>
#include <string>

using FontDescription = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

// The free face that stands in for a UIKit font name, chosen by measured advance widths: Helvetica and
// Helvetica Neue faces keep their weight and slant; every other name (the system font among them) is the
// regular face. The size is in points, which are the layout's user units, so the same description
// measures and draws alike.
FontDescription fontDescriptionFor(const std::string& fontName, CGFloat pointSize);
