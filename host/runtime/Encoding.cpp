/*
 * Compares two type encodings element by element, so that differing frame offsets do not matter.
 */
#include "host/runtime/Encoding.h"

#include <cctype>
#include <vector>

namespace {

// Splits an encoding into one element per type, dropping the frame offsets of "v8@0:4".
std::vector<std::string> typeElements(const std::string& encoding) {
    // For example "v24@0:8@?16" gives "v", "@", ":" and "@?".
    std::vector<std::string> elements;
    for (size_t i = 0; i < encoding.size();) {
        if (std::isdigit(static_cast<unsigned char>(encoding[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        // Pointer marks stay with the type they point to, so "^{A=dd}" is one element.
        while (i < encoding.size() && encoding[i] == '^')
            ++i;
        if (i < encoding.size() && encoding[i] == '{') {
            // Counting the depth carries the scan past nested structs to the brace that closes the
            // first one.
            for (int depth = 0; i < encoding.size(); ++i) {
                depth += encoding[i] == '{' ? 1 : encoding[i] == '}' ? -1 : 0;
                if (depth == 0)
                    break;
            }
        } else if (encoding.compare(i, 2, "@?") == 0) {
            ++i;
        }
        ++i;
        elements.push_back(encoding.substr(start, i - start));
    }
    return elements;
}

} // namespace

bool encodingMatches(const std::string& registered, const std::string& actual) {
    auto given = typeElements(registered);
    auto real = typeElements(actual);
    if (given.size() != real.size())
        return false;
    for (size_t i = 0; i < given.size(); ++i) {
        // Accepted in this direction only, as BOOL is a signed char on some Apple platforms and a
        // bool on others. Whole elements are compared, so "^c" does not match "^B".
        bool boolean = given[i] == "c" && real[i] == "B";
        if (given[i] != real[i] && !boolean)
            return false;
    }
    return true;
}
