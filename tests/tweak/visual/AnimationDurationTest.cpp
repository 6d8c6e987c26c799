/*
 * Checks how animationDuration follows the `fast` setting, rewriting the settings file between
 * calls: durations pass through unchanged without a file or with `fast` off, and shrink to a
 * quarter with it on.
 */
#include "tweak/visual/AnimationDuration.h"

#include "tests/support/DeviceRoot.h"
#include "tweak/core/Identifiers.h"

#include <gtest/gtest.h>

namespace {

void storeFast(const DeviceRoot& root, PlistValue value) {
    PlistDictionary settings;
    settings.set("fast", std::move(value));
    root.writePlist(SettingsPath, settings);
}

} // namespace

TEST(AnimationDuration, QuickAnimationsQuarterEveryDurationReadAfreshAtEachCall) {
    DeviceRoot root;
    EXPECT_DOUBLE_EQ(animationDuration(0.4), 0.4) << "no settings file";
    storeFast(root, PlistValue::boolean(true));
    EXPECT_DOUBLE_EQ(animationDuration(0.4), 0.1);
    EXPECT_DOUBLE_EQ(animationDuration(0.25), 0.0625);
    EXPECT_DOUBLE_EQ(animationDuration(0), 0);
    // An earlier call has already read YES, so a remembered value would still give 0.1 here.
    storeFast(root, PlistValue::boolean(false));
    EXPECT_DOUBLE_EQ(animationDuration(0.4), 0.4);
    storeFast(root, PlistValue::string("1"));
    EXPECT_DOUBLE_EQ(animationDuration(0.4), 0.1) << "the string form reads as YES";
}
