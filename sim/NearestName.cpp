/*
 * Finds the known name that takes the fewest edits to reach from a mistyped one, and words the
 * hint for an error message. knownNamesHint asks nearestName, which compares each candidate by
 * editDistance; an empty result means no suggestion.
 */
#include "sim/NearestName.h"

#include <algorithm>
#include <numeric>

namespace {

// Levenshtein distance; names are short, so the quadratic table is small.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // One row serves the whole table: row[j] is the distance from the first i characters of a to
    // the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value is kept because it is the diagonal neighbour of the next column.
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string nearestName(std::string_view name, const std::vector<std::string>& known) {
    // Names of over 64 characters are nobody's slip; they are not compared.
    if (name.size() > 64)
        return "";
    std::string best;
    // A 12-letter name gives max(2, 4) + 1 = 5, so up to 4 edits are accepted. The comparison is
    // strict, so the first of equally close names wins.
    std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const std::string& candidate : known) {
        std::size_t distance = editDistance(name, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::string knownNamesHint(std::string_view name, const std::vector<std::string>& known) {
    std::string hint;
    if (std::string nearest = nearestName(name, known); !nearest.empty())
        hint = "; did you mean \"" + nearest + "\"?";
    hint += " known:";
    for (const std::string& candidate : known)
        hint += " " + candidate;
    return hint;
}
