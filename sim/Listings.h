#pragma once

#include <ostream>

// What `trivela-sim commands`, `settings` and `devices` print, made from the command registry, the settings
// key table and the device profiles, so that every new entry is listed without further edits.
namespace listings {

void commands(std::ostream& out);
// The same as a Markdown table, for the README.
void commandsMarkdown(std::ostream& out);
void settings(std::ostream& out);
void devices(std::ostream& out);

} // namespace listings
