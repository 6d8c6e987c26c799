#include "tests/support/TestNames.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <plist/plist.h>
#include <set>
#include <sstream>
#include <string>

namespace {

// Every language key that the SpringBoard side and the settings pane look up.
const std::set<std::string> kKeysInUse = {
    // Activator, panel, long-press menu, lock pages, keypad, Touch ID.
    "activator_desc", "no_running_apps", "no_badge", "clear_badge", "clear_app", "cancel", "ok", "write",
    "try", "delete", "unlock_touchid", "passcode", "unlock", "one_app", "one_badge", "you_have_app",
    "you_have_badge", "fail",
    // Root page.
    "enable", "configuration", "contacts", "tweet",
    // Configuration and placement pages, with their alerts.
    "light", "back", "blur", "fast", "ca", "rech", "close", "paging", "b", "newb", "badge", "amount",
    "activator", "perapp", "icon", "passw", "position", "top", "middle", "bottom", "resp", "message_resp",
    "desc_light", "desc_back_dark", "desc_back_light", "desc_blur", "desc_fast", "desc_ca", "desc_rech",
    "desc_close", "desc_paging", "desc_b", "desc_newb1", "desc_badge", "desc_amount", "desc_act",
    "desc_perapp", "desc_icon", "desc_passw", "desc_position", "alert", "message_alert", "message_rech",
    // Passcode page.
    "security", "touchid", "clear", "ask", "where", "lockscreen", "every", "everyoff", "change_pass", "old",
    "new_pass", "rewrite", "desc_sec", "desc_id", "desc_clear", "desc_ask", "desc_where",
    // Badge-dot, status-icon, colour and per-app pages.
    "auto", "colors", "hide", "hide_t", "glow", "tint", "hide_perapp", "badge_perapp", "apply", "slide",
    "tint_color", "message_tint", "desc_newb", "desc_auto", "desc_colors", "desc_hide", "desc_hide_t",
    "desc_glow", "desc_tint", "desc_hide_perapp", "desc_badge_perapp",
    // Credits page.
    "closep"};

// The two texts that are formatted with the count of waiting apps, an int.
const std::set<std::string> kCountingKeys = {"you_have_app", "you_have_badge"};

using Texts = std::map<std::string, std::string>;

std::string languagePath(const std::string& code) {
    return std::string(TRIVELA_SOURCE_DIR) + "/resources/languages/" + code + ".plist";
}

// Loads one language file as key → text, failing the test on anything but a dictionary of strings.
Texts loadTexts(const std::string& code) {
    std::ifstream in(languagePath(code), std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << languagePath(code);
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    EXPECT_NE(root, nullptr) << code << ".plist is not an XML property list";
    if (!root)
        return {};
    EXPECT_EQ(plist_get_node_type(root), PLIST_DICT) << code << ".plist does not hold a dictionary";

    Texts texts;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(root, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root, it, &key, &value);
        if (!key)
            break;
        if (plist_get_node_type(value) == PLIST_STRING) {
            char* text = nullptr;
            plist_get_string_val(value, &text);
            texts[key] = text;
            free(text);
        } else {
            ADD_FAILURE() << code << ".plist: " << key << " is not a string";
        }
        free(key);
    }
    free(it);
    plist_free(root);
    return texts;
}

std::set<std::string> keysOf(const Texts& texts) {
    std::set<std::string> keys;
    for (const auto& [key, text] : texts)
        keys.insert(key);
    return keys;
}

class LanguageFileTest : public testing::TestWithParam<const char*> {
protected:
    Texts m_texts = loadTexts(GetParam());
};

TEST_P(LanguageFileTest, HoldsExactlyTheKeysInUse) {
    const auto keys = keysOf(m_texts);
    std::set<std::string> missing, unused;
    std::ranges::set_difference(kKeysInUse, keys, std::inserter(missing, missing.end()));
    std::ranges::set_difference(keys, kKeysInUse, std::inserter(unused, unused.end()));
    EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
    EXPECT_TRUE(unused.empty()) << "not used: " << testing::PrintToString(unused);
}

TEST_P(LanguageFileTest, EveryTextIsNonEmptyAndDistinct) {
    // The settings pane maps a label back to its key, so one text must never stand for two keys.
    std::map<std::string, std::string> keyOfText;
    for (const auto& [key, text] : m_texts) {
        EXPECT_FALSE(text.empty()) << key;
        const auto [it, inserted] = keyOfText.emplace(text, key);
        EXPECT_TRUE(inserted) << key << " and " << it->second << " share the text \"" << text << "\"";
    }
}

TEST_P(LanguageFileTest, OnlyTheCountingTextsCarryOneIntDirective) {
    // Texts reach a printf-style formatter, so a stray % would read an argument that is not there.
    for (const auto& [key, text] : m_texts) {
        const auto percents = std::ranges::count(text, '%');
        if (!kCountingKeys.contains(key)) {
            EXPECT_EQ(percents, 0) << key << ": \"" << text << "\"";
            continue;
        }
        ASSERT_EQ(percents, 1) << key << ": \"" << text << "\"";
        EXPECT_EQ(text.substr(text.find('%'), 2), "%d") << key << ": \"" << text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFileTest, testing::Values("en", "it", "es"), WordCase());

TEST(LanguageFilesTest, AllLanguagesShareOneKeySet) {
    const auto english = keysOf(loadTexts("en"));
    EXPECT_EQ(keysOf(loadTexts("it")), english);
    EXPECT_EQ(keysOf(loadTexts("es")), english);
}

} // namespace
