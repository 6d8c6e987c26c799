#pragma once

#include "host/foundation/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

// NSDictionary's file calls, on device paths.

// dictionaryWithContentsOfFile: nothing for a missing, unreadable or damaged file, or one whose root is
// not a dictionary.
std::optional<PlistDictionary> dictionaryWithContentsOfFile(std::string_view devicePath);

// writeToFile:atomically: with YES. On failure `why` (when given) says what went wrong.
bool writeToFileAtomically(const PlistDictionary& dictionary, std::string_view devicePath,
                           std::string* why = nullptr);

// NSFileManager's fileExistsAtPath: and isReadableFileAtPath:.
bool fileExistsAtPath(std::string_view devicePath);
bool isReadableFileAtPath(std::string_view devicePath);
