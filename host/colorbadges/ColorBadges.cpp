/*
 * Picks a badge colour by averaging an icon's image, and judges whether a colour is dark. Three
 * process-wide flags hold the state: the installed flag is also the condition under which the
 * class is registered, while the other two are only reported to callers and do not change what
 * colorForIcon answers.
 */
#include "host/colorbadges/ColorBadges.h"

#include "host/springboard/SBIcon.h"
#include "host/uikit/UIImage.h"

#include <cmath>

namespace {

bool s_installed = false;
bool s_enabled = true;
bool s_bordersEnabled = false;

bool isInstalled() {
    return s_installed;
}

// Premultiplied pixels already carry their alpha; straight ones are weighted by it.
int averageColor(const CGImage& image) {
    const bool premultiplied = image.layout() == CGImage::Layout::PremultipliedBGRA;
    const auto& bytes = image.bytes();
    double red = 0, green = 0, blue = 0, coverage = 0;
    // Testing i + 3 leaves an incomplete last pixel unread, and makes empty data skip the loop.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        double alpha = bytes[i + 3] / 255.0;
        double weight = premultiplied ? 1 : alpha;
        // Premultiplied pixels store blue first and the others red first, so bytes 0 and 2 trade
        // places.
        double r = premultiplied ? bytes[i + 2] : bytes[i];
        double b = premultiplied ? bytes[i] : bytes[i + 2];
        red += r * weight;
        green += bytes[i + 1] * weight;
        blue += b * weight;
        coverage += alpha;
    }
    // An empty or fully transparent image has no coverage to divide by.
    if (coverage == 0)
        return ColorBadges::fallbackColor;
    // Dividing by the summed alpha, not the pixel count, keeps clear pixels from darkening the
    // result: one opaque pixel with red 200 beside a clear one gives 200 / 1 = 200, not 100. The
    // cap at 255 keeps a component from spilling into its neighbour's bits when they are packed.
    auto component = [&](double sum) { return std::lround(std::fmin(sum / coverage, 255.0)); };
    return int(component(red) << 16 | component(green) << 8 | component(blue));
}

} // namespace

TRIVELA_CLASS_IF(ColorBadges, &isInstalled, [](ClassBuilder<ColorBadges>& cls) {
    cls.classMethod<&ColorBadges::sharedInstance>("sharedInstance");
    cls.classMethod<&ColorBadges::isEnabled>("isEnabled");
    cls.classMethod<&ColorBadges::areBordersEnabled>("areBordersEnabled");
    cls.classMethod<&ColorBadges::isDarkColor>("isDarkColor:");
    cls.method<&ColorBadges::colorForIcon>("colorForIcon:");
});

void ColorBadges::setInstalled(bool installed) {
    s_installed = installed;
}

bool ColorBadges::installed() {
    return s_installed;
}

void ColorBadges::setEnabled(bool enabled) {
    s_enabled = enabled;
}

void ColorBadges::setBordersEnabled(bool enabled) {
    s_bordersEnabled = enabled;
}

Ref<ColorBadges> ColorBadges::sharedInstance() {
    static Ref<ColorBadges> shared = alloc<ColorBadges>();
    return shared;
}

BOOL ColorBadges::isEnabled() {
    return s_enabled;
}

BOOL ColorBadges::areBordersEnabled() {
    return s_bordersEnabled;
}

BOOL ColorBadges::isDarkColor(int color) {
    // Rec. 601 luma, in thousandths, so that mid grey falls on the light side exactly.
    int luma = 299 * (color >> 16 & 255) + 587 * (color >> 8 & 255) + 114 * (color & 255);
    // The weights add up to 1000, so grey 128 gives exactly 128000 and is light, while grey 127
    // gives 127000 and is dark.
    return luma < 128 * 1000;
}

int ColorBadges::colorForIcon(const id& icon) const {
    auto* sbIcon = cast<SBIcon>(icon.get());
    if (!sbIcon)
        return fallbackColor;
    Ref<UIImage> image = UIImage::imageWithContentsOfFile(sbIcon->iconImagePath());
    if (!image || !image->CGImage())
        return fallbackColor;
    return averageColor(*image->CGImage());
}
