#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Writes a host file whole or not at all: the bytes go into a temporary file created exclusively in the
// target's folder (never through a link), which is then renamed over the target. A target that exists and is
// not a regular file (a folder, a link, a FIFO) is refused. Makes the parent folders. Answers an empty string
// on success, else what went wrong, as a sentence naming the file.
std::string replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
