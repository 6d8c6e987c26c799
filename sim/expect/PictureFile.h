#pragma once

#include "host/render/Surface.h"

#include <filesystem>
#include <optional>
#include <string>

// A PNG file read as a picture of the screen: a regular file of at most 64 MB whose header asks for at
// most 16 million pixels (an iPad's screen at scale 2 is 3 million), so that a small file cannot claim a
// bitmap of gigabytes. On failure `why` says what was wrong, as the end of a sentence naming the file.
std::optional<Surface> readPicture(const std::filesystem::path& path, std::string* why);
