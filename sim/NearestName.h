#pragma once

#include <string>
#include <string_view>
#include <vector>

// For messages about a name that is not known: the known name closest to it (by edit distance, and only when
// close enough to be a likely slip), and the whole list.
std::string nearestName(std::string_view name, const std::vector<std::string>& known);
// " (did you mean X?) known: A, B, C" — or only the list when no name is close.
std::string knownNamesHint(std::string_view name, const std::vector<std::string>& known);
