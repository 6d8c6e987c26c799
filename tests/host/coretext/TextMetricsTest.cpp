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

TEST(FontDescription, HelveticaFacesLoadInterInTheMatchingWeight) {
    const std::pair<const char*, const char*> cases[] = {
        {"HelveticaNeue-UltraLight", "Inter 200"},
        {"HelveticaNeue-Light", "Inter 300"},
        {"HelveticaNeue", "Inter 400"},
        {"HelveticaNeue-Medium", "Inter 500"},
        {"HelveticaNeue-Bold", "Inter 700"},
        {"Helvetica-BoldOblique", "Inter 700 italic"},
        {"HelveticaNeue-LightItalic", "Inter 300 italic"},
        {".HelveticaNeueInterface-MediumP4", "Inter 400"},
        {"Courier", "Inter 400"},
        {"", "Inter 400"},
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
    // A UIKit line is about 1.2 em high.
    EXPECT_NEAR(shortText.height, 17 * 1.2, 2);

    const char* weights[] = {"HelveticaNeue-UltraLight", "HelveticaNeue-Light", "HelveticaNeue",
                             "HelveticaNeue-Medium", "HelveticaNeue-Bold"};
    CGFloat previous = 0;
    for (const char* weight : weights) {
        const CGFloat width = measureText(sentence, weight, 20, 0, 1).width;
        EXPECT_GT(width, previous) << weight;
        previous = width;
    }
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
