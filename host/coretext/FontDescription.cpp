#include "host/coretext/FontDescription.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

PangoWeight weightFor(const std::string& face) {
    // Longer names first: "UltraLight" also contains "Light".
    static const std::pair<const char*, PangoWeight> weights[] = {
        {"UltraLight", PANGO_WEIGHT_ULTRALIGHT}, {"Thin", PANGO_WEIGHT_THIN}, {"Light", PANGO_WEIGHT_LIGHT},
        {"Medium", PANGO_WEIGHT_MEDIUM},         {"Bold", PANGO_WEIGHT_BOLD}, {"Black", PANGO_WEIGHT_HEAVY},
    };
    for (const auto& [name, weight] : weights) {
        if (contains(face, name))
            return weight;
    }
    return PANGO_WEIGHT_NORMAL;
}

} // namespace

FontDescription fontDescriptionFor(const std::string& fontName, CGFloat pointSize) {
    FontDescription description(pango_font_description_new(), pango_font_description_free);
    pango_font_description_set_family(description.get(), "Inter");
    // Pango counts in ints of 1/1024 point; sizes beyond any screen would overflow them.
    const CGFloat size = std::isfinite(pointSize) ? std::clamp(pointSize, 0.0, 10000.0) : 0;
    pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
    if (!startsWith(fontName, "Helvetica"))
        return description;
    pango_font_description_set_weight(description.get(), weightFor(fontName));
    if (contains(fontName, "Italic") || contains(fontName, "Oblique"))
        pango_font_description_set_style(description.get(), PANGO_STYLE_ITALIC);
    return description;
}
