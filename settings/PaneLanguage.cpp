/*
 * Binds the shared localization lookups to the pane's own languages and adds the reverse search,
 * which asks for the chosen language's file again on each call.
 */
#include "settings/PaneLanguage.h"

#include "host/foundation/PropertyListFile.h"
#include "tweak/core/Localization.h"

namespace pane {

namespace {
const std::vector<std::string> paneLanguages = {"en", "it"};
}

std::string lang() {
    return chooseLanguage(paneLanguages);
}

std::optional<std::string> Translator(const std::string& key) {
    return translate(key, paneLanguages);
}

std::string getNotTranslated(const std::string& text) {
    std::string path = languageFilePath(lang());
    // An unreadable or unparsable file gives the same answer as a text that is not found.
    if (!fileExistsAtPath(path) || !isReadableFileAtPath(path))
        return MissingText;
    auto texts = dictionaryWithContentsOfFile(path);
    if (!texts)
        return MissingText;
    for (const auto& [key, value] : *texts) {
        if (value.isString() && *value.asString() == text)
            return key;
    }
    return MissingText;
}

} // namespace pane
