/*
 * Walks the bytes one character at a time, copying what a property list can carry and putting
 * U+FFFD for the rest; the validity check reruns that walk and compares.
 */
#include "host/foundation/ValidText.h"

#include <glib.h>

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

bool isCarried(gunichar c) {
    return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && c != 0xFFFE && c != 0xFFFF;
}

} // namespace

std::string validText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const gchar* at = bytes.data() + i;
        // GLib answers -1 for an invalid sequence and -2 for one cut off by the end of the input.
        gunichar c = g_utf8_get_char_validated(at, gssize(bytes.size() - i));
        bool valid = c != gunichar(-1) && c != gunichar(-2);
        // Only one byte is skipped after a bad one, so the walk picks up the next good character:
        // "a\xFFb" keeps both letters around one U+FFFD.
        std::size_t length = valid ? std::size_t(g_utf8_skip[static_cast<guchar>(*at)]) : 1;
        if (valid && isCarried(c))
            text.append(at, length);
        else
            text.append(replacement);
        i += length;
    }
    return text;
}

bool isValidText(std::string_view text) {
    // A U+FFFD already in the text is copied unchanged and so counts as valid.
    return validText(text) == text;
}
