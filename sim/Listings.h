#pragma once

#include <ostream>
#include <string>
#include <vector>

// What `trivela-sim commands`, `settings` and `devices` print, made from the command registry, the settings
// key table and the device profiles, so that every new entry is listed without further edits.
namespace listings {

// All of them, or only the one named (a command, or "dump" and a dump's name); 2 for a name not known.
int commands(std::ostream& out, std::ostream& errors, const std::vector<std::string>& names = {});
// The same as a Markdown table, for the README.
void commandsMarkdown(std::ostream& out);
void settings(std::ostream& out);
int devices(std::ostream& out, std::ostream& errors, const std::vector<std::string>& names = {});

} // namespace listings
