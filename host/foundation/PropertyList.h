#pragma once

#include "host/foundation/PlistValue.h"
#include "host/runtime/ErrorOr.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Property lists through libplist: XML or binary in, XML out where XML can carry the value. Reading never
// throws; damaged input, input the guard refuses (see PlistGuard.h) and unreadable files all answer nullopt,
// which callers read as absent. Strings and keys are read through validText (ValidText.h), so whatever reads
// can be written back.
namespace propertyList {

std::optional<PlistValue> read(std::string_view bytes);
std::optional<PlistValue> readFile(const std::filesystem::path& path);

// The value as an XML property list, or nullopt when XML cannot carry it faithfully: a string or key that
// is not valid UTF-8 or holds a control character XML forbids (tab, newline and carriage return are
// kept), a date outside the years 0001-9999 or with a fraction of a second (XML dates are whole
// seconds), or more nesting or values than reading accepts.
std::optional<std::string> xml(const PlistValue& value);

// What writeFile stores: the XML, or a binary property list when XML would exceed the file cap or cannot
// carry a value (a date's fraction of a second); nullopt when neither can.
std::optional<std::string> bytes(const PlistValue& value);

// Writes the value atomically (see ReplaceFile.h) as bytes() says. On failure the previous file stays as it
// was, no temporary file remains and the error says what went wrong, to follow "cannot write FILE: ".
ErrorOr<void> writeFile(const std::filesystem::path& path, const PlistValue& value);

} // namespace propertyList
