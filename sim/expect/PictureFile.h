#pragma once

#include "host/render/Surface.h"
#include "host/runtime/ErrorOr.h"

#include <filesystem>
#include <string>

// A PNG file read as a picture of the screen: a regular file of at most 64 MB whose header asks for at
// most 16 million pixels (an iPad's screen at scale 2 is 3 million), so that a small file cannot claim a
// bitmap of gigabytes. An error says what was wrong, as the end of a sentence naming the file.
ErrorOr<Surface> readPicture(const std::filesystem::path& path);
