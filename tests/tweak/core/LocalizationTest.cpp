/*
 * Checks how the extension and its settings pane choose their texts from one file of translations
 * per language. Each test starts with English, Italian and Spanish files under a device root, sets
 * the preferred language, and asks the two `Translator` functions or the pane's reverse lookup.
 * The extension's side reads Spanish where the pane reads English, and a text missing from the
 * chosen file is taken from the English one.
 */
#include "tweak/core/Localization.h"

#include "host/foundation/UserDefaults.h"
#include "settings/PaneLanguage.h"
#include "tests/support/DeviceRoot.h"

#include <gtest/gtest.h>

namespace {

const std::string languages = "/Library/Application Support/Trivela/Languages/";

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.writePlist(languages + "en.plist", stringDictionary({{"title", "Hello"},
                                                                  {"only_en", "English only"},
                                                                  {"empty_it", "Filled in English"}}));
        // `only_en` is absent here and `empty_it` is empty, the two ways in which a text can be
        // lacking. The twins share one text, which gives the reverse lookup two matches.
        root.writePlist(
            languages + "it.plist",
            stringDictionary(
                {{"title", "Ciao"}, {"empty_it", ""}, {"twin_a", "Uguale"}, {"twin_b", "Uguale"}}));
        root.writePlist(languages + "es.plist", stringDictionary({{"title", "Hola"}}));
    }
    void prefer(const std::string& code) {
        UserDefaults::standard().setStringArray("AppleLanguages", {code, "en"});
    }

    DeviceRoot root;
};

} // namespace

TEST_F(LocalizationTest, EachSideChoosesFromItsOwnLanguages) {
    struct Case {
        const char* preferred;
        const char* springBoard;
        const char* pane;
    };
    // French has no file, and `en-GB` has none under that name; both sides then answer in English.
    const Case cases[] = {{"en", "Hello", "Hello"},
                          {"it", "Ciao", "Ciao"},
                          {"es", "Hola", "Hello"},
                          {"fr", "Hello", "Hello"},
                          {"en-GB", "Hello", "Hello"}};
    for (const Case& c : cases) {
        prefer(c.preferred);
        EXPECT_EQ(Translator("title"), c.springBoard) << c.preferred;
        EXPECT_EQ(pane::Translator("title"), c.pane) << c.preferred;
    }
}

TEST_F(LocalizationTest, MissingOrEmptyTextsFallBackToEnglish) {
    prefer("it");
    EXPECT_EQ(Translator("empty_it"), "Filled in English");
    EXPECT_EQ(Translator("only_en"), "English only");
    EXPECT_EQ(Translator("nowhere"), MissingText);
    prefer("en");
    EXPECT_EQ(Translator("nowhere"), MissingText);
}

TEST_F(LocalizationTest, WithoutTheEnglishFileTheChosenTextStandsAsItIs) {
    std::filesystem::remove(root.hostPath(languages + "en.plist"));
    prefer("it");
    EXPECT_EQ(Translator("empty_it"), "") << "an empty text stays empty";
    EXPECT_EQ(Translator("nowhere"), std::nullopt) << "a missing key is nil";
    prefer("en");
    // For English the chosen file and the fallback are the same one, so its absence gives the
    // marker, not nil as for a missing key above.
    EXPECT_EQ(Translator("title"), MissingText) << "the chosen file itself is missing";
}

TEST_F(LocalizationTest, AnUnreadableChosenFileGivesTheMarkerEvenWithEnglishPresent) {
    // Spanish remains the choice although its file is gone. English fills in for single keys only,
    // not for a whole file that cannot be read.
    std::filesystem::remove(root.hostPath(languages + "es.plist"));
    prefer("es");
    EXPECT_EQ(Translator("title"), MissingText);
}

TEST_F(LocalizationTest, ReverseLookupUsesTheChosenFileOnly) {
    prefer("it");
    EXPECT_EQ(pane::getNotTranslated("Ciao"), "title");
    EXPECT_EQ(pane::getNotTranslated("English only"), MissingText) << "the English file is not consulted";
    EXPECT_EQ(pane::getNotTranslated(MissingText), MissingText);
    EXPECT_EQ(pane::getNotTranslated("Uguale"), "twin_a") << "the first in the file's order wins";
    prefer("es");
    EXPECT_EQ(pane::getNotTranslated("Hello"), "title") << "the pane reads English for Spanish";
}

TEST_F(LocalizationTest, ADamagedLanguageFileReadsAsEmpty) {
    // The XML breaks off inside a key. Unlike a missing file, which gives the marker, this one
    // counts as a file without entries, so `title` still comes from English.
    root.writeBytes(languages + "it.plist", "<?xml version=\"1.0\"?><plist><dict><key>title");
    prefer("it");
    EXPECT_EQ(Translator("title"), "Hello");
    EXPECT_EQ(pane::getNotTranslated("Ciao"), MissingText);
}
