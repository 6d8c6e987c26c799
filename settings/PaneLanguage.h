#pragma once

#include <optional>
#include <string>

// The settings pane's lookups: its own language choice accepts only "en" and "it".
namespace pane {

std::string lang();
std::optional<std::string> Translator(const std::string& key);
// The reverse lookup, from a row's translated label back to its key, in the chosen file only: the first
// key, in the file's order, whose text equals the given one; "(null)" when none does.
std::string getNotTranslated(const std::string& text);

} // namespace pane
