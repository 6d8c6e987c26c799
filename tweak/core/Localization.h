#pragma once

#include <optional>
#include <string>
#include <vector>

// Texts by language key, from the language files under the support directory. Nothing is cached.

// The missing-text marker, shown unchanged where the text would have been.
inline const std::string MissingText = "(null)";

// The first of the user's "AppleLanguages" when it is one of the accepted codes, else "en".
std::string chooseLanguage(const std::vector<std::string>& acceptedCodes);
std::string languageFilePath(const std::string& code);

// The lookup with its fallbacks: the chosen file, then English. Nothing (nil) only when the chosen file
// lacks the key and the English file cannot be read.
std::optional<std::string> translate(const std::string& key, const std::vector<std::string>& acceptedCodes);

// SpringBoard's lookup, accepting "en", "it" and "es".
std::optional<std::string> Translator(const std::string& key);
