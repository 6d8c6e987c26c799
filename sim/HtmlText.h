#pragma once

#include <string>

// Text as HTML shows it in an element or a quoted attribute.
std::string htmlText(const std::string& text);
