#include "host/coretext/TextMetrics.h"

#include "host/coretext/FontDescription.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <string>

namespace {

const std::string sentence = "The quick brown fox jumps over the lazy dog";

std::string loadedFace(const std::string& fontName) {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFont* font = pango_context_load_font(context, fontDescriptionFor(fontName, 17).get());
    PangoFontDescription* loaded = pango_font_describe(font);
    std::string face = std::string(pango_font_description_get_family(loaded)) + " " +
                       std::to_string(pango_font_description_get_weight(loaded)) +
                       (pango_font_description_get_style(loaded) == PANGO_STYLE_ITALIC ? " italic" : "");
    pango_font_description_free(loaded);
    g_object_unref(font);
    g_object_unref(context);
    return face;
}

} // namespace

// Each named face loads the free face measured closest to it; a name of no Helvetica face is the system
// font's stand-in.
TEST(FontDescription, HelveticaFacesLoadTheirMeasuredStandIns) {
    const std::pair<const char*, const char*> cases[] = {
        {"HelveticaNeue-UltraLight", "Inter 100"},
        {"HelveticaNeue-Thin", "Inter 100"},
        {"HelveticaNeue-Light", "Roboto 300"},
        {"HelveticaNeue", "TeX Gyre Heros 400"},
        {"HelveticaNeue-Medium", "TeX Gyre Heros 400"},
        {"HelveticaNeue-Bold", "TeX Gyre Heros 700"},
        {"Helvetica-BoldOblique", "TeX Gyre Heros 700 italic"},
        {"HelveticaNeue-LightItalic", "Roboto 300 italic"},
        {".HelveticaNeueInterface-MediumP4", "TeX Gyre Heros 400"},
        {"Courier", "TeX Gyre Heros 400"},
        {"", "TeX Gyre Heros 400"},
    };
    for (const auto& [name, face] : cases)
        EXPECT_EQ(loadedFace(name), face) << name;
}

TEST(TextMetrics, WidthFollowsTextSizeAndWeight) {
    const CGSize shortText = measureText("Mail", "HelveticaNeue", 17, 0, 1);
    const CGSize longText = measureText("Mail and Messages", "HelveticaNeue", 17, 0, 1);
    EXPECT_GT(longText.width, shortText.width);
    EXPECT_EQ(longText.height, shortText.height);

    const CGSize big = measureText("Mail", "HelveticaNeue", 34, 0, 1);
    EXPECT_NEAR(big.width, 2 * shortText.width, 2);
    EXPECT_NEAR(big.height, 2 * shortText.height, 2);
    // A UIKit line is Helvetica Neue's: 20.28 points at 17, rounded up, whatever the face's own ascent.
    EXPECT_EQ(shortText.height, 21);
    EXPECT_EQ(measureText("Mail", "HelveticaNeue-UltraLight", 17, 0, 1).height, 21);

    // Bold sets wider; the light faces' stand-ins keep within a few per cent of the regular's widths, as
    // Helvetica Neue's light faces do.
    const CGFloat regular = measureText(sentence, "HelveticaNeue", 20, 0, 1).width;
    EXPECT_GT(measureText(sentence, "HelveticaNeue-Bold", 20, 0, 1).width, regular * 1.03);
    for (const char* light : {"HelveticaNeue-Light", "HelveticaNeue-UltraLight"})
        EXPECT_NEAR(measureText(sentence, light, 20, 0, 1).width, regular, regular * 0.05) << light;
}

TEST(TextMetrics, MaxWidthWrapsAndLineLimitCaps) {
    const CGSize line = measureText(sentence, "HelveticaNeue", 17, 0, 0);
    const CGSize wrapped = measureText(sentence, "HelveticaNeue", 17, 120, 0);
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GE(wrapped.height, 3 * line.height - 1);

    const CGSize twoLines = measureText(sentence, "HelveticaNeue", 17, 120, 2);
    EXPECT_LE(twoLines.width, 120);
    EXPECT_NEAR(twoLines.height, 2 * line.height, 1);

    // One truncated line fills the width it is given.
    const CGSize truncated = measureText(sentence, "HelveticaNeue", 17, 120, 1);
    EXPECT_EQ(truncated.height, line.height);
    EXPECT_NEAR(truncated.width, 120, 10);

    // Explicit line breaks count as lines even without a width limit.
    EXPECT_NEAR(measureText("one\ntwo\nthree", "HelveticaNeue", 17, 0, 0).height, 3 * line.height, 2);
    EXPECT_NEAR(measureText("one\ntwo\nthree", "HelveticaNeue", 17, 0, 2).height, 2 * line.height, 1);
}

TEST(TextMetrics, EmptyTextAndBadSizesNeedNoRoom) {
    EXPECT_EQ(measureText("", "HelveticaNeue", 17, 0, 1).width, 0);
    EXPECT_EQ(measureText("", "HelveticaNeue", 17, 0, 1).height, 0);
    const CGSize zeroSize = measureText("text", "HelveticaNeue", 0, 0, 1);
    EXPECT_LE(zeroSize.width, 1);
    const CGSize negative = measureText("text", "HelveticaNeue", -5, 0, 1);
    EXPECT_LE(negative.width, 1);
}
