#pragma once

#include <string>
#include <string_view>

// The one rule for text from outside (property lists, scenario lines, fixtures), applied where it enters:
// each invalid UTF-8 sequence, and each character an XML property list cannot carry (NUL and the other
// control characters except tab, newline and carriage return; U+FFFE and U+FFFF), becomes U+FFFD. What
// was read can then always be written back, and a dump never meets a byte it cannot encode.
std::string validText(std::string_view bytes);
bool isValidText(std::string_view text);
