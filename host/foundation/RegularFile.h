#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Reads a whole file only when it is a regular file of at most maxBytes: a FIFO would hang the reader, a
// device such as /dev/zero never ends, and a folder is not a file at all. On failure `why` (when given)
// says what was wrong, as the end of a sentence naming the file: "is not a regular file".
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* why = nullptr);

// Reads at most `limit` bytes from an open descriptor; a short file gives fewer. Empty on a read error.
std::optional<std::string> readAtMost(int fd, std::size_t limit);
