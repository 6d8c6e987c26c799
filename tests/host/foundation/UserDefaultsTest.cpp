/*
 * Checks UserDefaults as a store of property list values by key, with string arrays as a typed
 * view on top. Setters replace, and a key that is absent or of the wrong kind gives nullopt or a
 * null pointer, not an error.
 */
#include "host/foundation/UserDefaults.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

TEST(UserDefaults, StandardDefaultsStartWithEnglish) {
    EXPECT_EQ(UserDefaults::standard().stringArrayForKey("AppleLanguages"), Strings{"en"});
}

TEST(UserDefaults, StringArraysAreAnsweredOnlyWhenEveryElementIsAString) {
    UserDefaults defaults;
    defaults.setStringArray("AppleLanguages", {"it", "en"});
    // An empty array has no element that is not a string, so it is answered as an empty list,
    // distinct from the nullopt of a missing key.
    defaults.setStringArray("Empty", {});
    defaults.setObject("Mixed", PlistValue::array({PlistValue::string("it"), PlistValue::integer(1)}));
    defaults.setObject("Scalar", PlistValue::string("it"));

    EXPECT_EQ(defaults.stringArrayForKey("AppleLanguages"), (Strings{"it", "en"}));
    EXPECT_EQ(defaults.stringArrayForKey("Empty"), Strings{});
    EXPECT_EQ(defaults.stringArrayForKey("Mixed"), std::nullopt);
    EXPECT_EQ(defaults.stringArrayForKey("Scalar"), std::nullopt);
    EXPECT_EQ(defaults.stringArrayForKey("Missing"), std::nullopt);
}

TEST(UserDefaults, SettingReplacesAndRemovingForgets) {
    UserDefaults defaults;
    defaults.setStringArray("AppleLanguages", {"en"});
    defaults.setObject("other", PlistValue::boolean(true));
    defaults.setStringArray("AppleLanguages", {"es"});

    EXPECT_EQ(defaults.stringArrayForKey("AppleLanguages"), Strings{"es"});
    // This key was set first and also sorts first, and replacing its value has not moved it.
    EXPECT_EQ(defaults.dictionaryRepresentation().begin()->first, "AppleLanguages");
    defaults.removeObjectForKey("AppleLanguages");
    EXPECT_EQ(defaults.objectForKey("AppleLanguages"), nullptr);
    // Stops before the next line would dereference a null pointer.
    ASSERT_NE(defaults.objectForKey("other"), nullptr);
    EXPECT_EQ(*defaults.objectForKey("other"), PlistValue::boolean(true));
}
