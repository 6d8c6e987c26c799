#pragma once

#include "host/foundation/PlistValue.h"
#include "host/runtime/ErrorOr.h"

#include <optional>
#include <string>
#include <string_view>

// NSDictionary's file calls, on device paths.

// dictionaryWithContentsOfFile: nothing for a missing, unreadable or damaged file, or one whose root is
// not a dictionary.
std::optional<PlistDictionary> dictionaryWithContentsOfFile(std::string_view devicePath);

// writeToFile:atomically: with YES; an error says what went wrong.
ErrorOr<void> writeToFileAtomically(const PlistDictionary& dictionary, std::string_view devicePath);

// NSFileManager's fileExistsAtPath: and isReadableFileAtPath:.
bool fileExistsAtPath(std::string_view devicePath);
bool isReadableFileAtPath(std::string_view devicePath);
