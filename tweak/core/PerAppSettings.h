#pragma once

#include <string>

// YES when the app is kept out of the badge set and off the panel by its own settings.
bool hide_per(const std::string& appIdentifier);
