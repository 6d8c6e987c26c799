/*
 * Finds a text by choosing a language code, turning it into a file path and reading that file,
 * with the English file as the second source. Files are read again at each lookup, so an edited
 * text shows the next time it is asked for.
 */
#include "tweak/core/Localization.h"

#include "host/foundation/PropertyListFile.h"
#include "host/foundation/UserDefaults.h"
#include "tweak/core/Identifiers.h"

#include <algorithm>

namespace {

// A text with a length, or nothing.
std::optional<std::string> textFor(const std::string& path, const std::string& key) {
    auto texts = dictionaryWithContentsOfFile(path);
    const PlistValue* text = texts ? texts->find(key) : nullptr;
    if (!text || !text->isString())
        return std::nullopt;
    // Returned as a copy, because the dictionary ends with this call. An empty string is passed on
    // too; translate tests for it.
    return *text->asString();
}

bool readable(const std::string& path) {
    return fileExistsAtPath(path) && isReadableFileAtPath(path);
}

} // namespace

std::string chooseLanguage(const std::vector<std::string>& acceptedCodes) {
    auto languages = UserDefaults::standard().stringArrayForKey("AppleLanguages");
    if (!languages || languages->empty())
        return "en";
    const std::string& first = languages->front();
    // The whole code has to match: with "it" accepted, "it" is kept but "it-IT" gives "en".
    bool accepted = std::find(acceptedCodes.begin(), acceptedCodes.end(), first) != acceptedCodes.end();
    return accepted ? first : "en";
}

std::string languageFilePath(const std::string& code) {
    return SupportDir + "Languages/" + code + ".plist";
}

std::optional<std::string> translate(const std::string& key, const std::vector<std::string>& acceptedCodes) {
    std::string path = languageFilePath(chooseLanguage(acceptedCodes));
    // Without the chosen file the marker is returned at once; English is not tried.
    if (!readable(path))
        return MissingText;
    std::optional<std::string> text = textFor(path, key);
    if (text && !text->empty())
        return text;
    std::string english = languageFilePath("en");
    // At this point text is nothing or empty, and is returned as it is.
    if (!readable(english))
        return text;
    std::optional<std::string> fallback = textFor(english, key);
    return fallback && !fallback->empty() ? *fallback : MissingText;
}

std::optional<std::string> Translator(const std::string& key) {
    return translate(key, {"en", "it", "es"});
}
