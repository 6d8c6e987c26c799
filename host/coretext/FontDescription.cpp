#include "host/coretext/FontDescription.h"

#include "host/coretext/TextMetrics.h"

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

struct StandIn {
    const char* family;
    PangoWeight weight;
};

// Measured against Helvetica's advance widths over the pane's and the panel's texts: TeX Gyre Heros
// carries them (0.1 % apart); for the light faces Roboto Light comes closest (2.0 %, Inter Light 5.1 %),
// and for the ultralight ones Inter Thin (2.6 %, Roboto Thin 3.7 %). Inter, with the widest coverage of
// the three, draws what a face lacks (the check mark, the passcode circles) on every machine alike.
StandIn standInFor(PangoWeight weight) {
    if (weight <= PANGO_WEIGHT_ULTRALIGHT)
        return {"Inter", PANGO_WEIGHT_THIN};
    if (weight <= PANGO_WEIGHT_LIGHT)
        return {"Roboto,Inter", PANGO_WEIGHT_LIGHT};
    return {"TeX Gyre Heros,Inter", weight};
}

} // namespace

FontDescription fontDescriptionFor(const std::string& fontName, CGFloat pointSize) {
    FontDescription description(pango_font_description_new(), pango_font_description_free);
    const bool helvetica = startsWith(fontName, "Helvetica");
    const StandIn face = standInFor(helvetica ? weightFor(fontName) : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_family(description.get(), face.family);
    pango_font_description_set_weight(description.get(), face.weight);
    pango_font_description_set_absolute_size(description.get(), boundedPointSize(pointSize) * PANGO_SCALE);
    if (helvetica && (contains(fontName, "Italic") || contains(fontName, "Oblique")))
        pango_font_description_set_style(description.get(), PANGO_STYLE_ITALIC);
    return description;
}
