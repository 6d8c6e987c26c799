/*
 * Checks the lookup from a settings key to a colour: the stored name is matched exactly, and
 * whatever matches no name gives red. Each test starts without a settings file and writes one
 * through the fixture's store, then compares the four components of the answer. The fallback
 * argument counts only while that file is missing.
 */
#include "tweak/visual/Colors.h"

#include "host/uikit/UIColor.h"
#include "tests/support/DeviceRoot.h"
#include "tweak/core/Identifiers.h"

#include <gtest/gtest.h>

namespace {

std::vector<CGFloat> components(const Ref<UIColor>& color) {
    return {color->red(), color->green(), color->blue(), color->alpha()};
}

const std::vector<CGFloat> red = {1, 0, 0, 1};
const std::vector<CGFloat> clear = {0, 0, 0, 0};

class ColorsTest : public ::testing::Test {
protected:
    // Replaces the whole file with a dictionary of this one key, so keys from an earlier call are
    // gone.
    void store(const std::string& key, PlistValue value) {
        PlistDictionary settings;
        settings.set(key, std::move(value));
        root.writePlist(SettingsPath, settings);
    }

    DeviceRoot root;
};

} // namespace

TEST_F(ColorsTest, EachNameGivesUIKitsColourAndAnythingElseRed) {
    struct Case {
        const char* name;
        std::vector<CGFloat> rgba;
    };
    const Case cases[] = {
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"gray", {0.5, 0.5, 0.5, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.5, 0, 1}},
        {"purple", {0.5, 0, 0.5, 1}},
        {"brown", {0.6, 0.4, 0.2, 1}},
        {"clear", {0, 0, 0, 0}},
        {"yellow", {1, 1, 0, 1}},
        // Exact matches only: letter case, spaces and other words are red.
        {"Clear", red},
        {"BLUE", red},
        {" blue", red},
        {"grey", red},
        {"", red},
    };
    // With clear as the fallback, a red answer for an unknown name cannot have come from the
    // fallback.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store("colors", PlistValue::string(c.name));
        EXPECT_EQ(components(color("colors", "clear")), c.rgba);
    }
    EXPECT_EQ(colorNames().size(), 13u);
}

TEST_F(ColorsTest, OnlyAMissingFileGivesTheFallback) {
    EXPECT_EQ(components(color("tint", "clear")), clear) << "no settings file";
    // There is still no file, so the fallback name itself is looked up: "blue" gives 0, 0, 1, 1.
    EXPECT_EQ(components(color("colors", "blue")), (std::vector<CGFloat>{0, 0, 1, 1}));
    EXPECT_EQ(components(color("colors", "Blue")), red) << "the fallback is a name like any other";

    store("enable", PlistValue::boolean(true));
    EXPECT_EQ(components(color("tint", "clear")), red) << "a file without the key";

    store("tint", PlistValue::integer(3));
    EXPECT_EQ(components(color("tint", "clear")), red) << "a value that is no string";

    root.writeBytes(SettingsPath, "not a property list");
    EXPECT_EQ(components(color("tint", "clear")), red) << "an unreadable file is still a file";
}
