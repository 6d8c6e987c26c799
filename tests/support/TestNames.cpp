/*
 * Builds test names from words; a gap is written just before the next letter or digit, so no
 * underscore trails.
 */
#include "tests/support/TestNames.h"

#include <cctype>

std::string testName(std::string_view words) {
    std::string name;
    bool gap = false;
    for (unsigned char c : words) {
        if (!std::isalnum(c)) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '_';
        name += char(c);
        gap = false;
    }
    return name.empty() ? "empty" : name;
}
