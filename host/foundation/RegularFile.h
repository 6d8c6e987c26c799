#pragma once

#include "host/runtime/ErrorOr.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Reads a whole file only when it is a regular file of at most maxBytes: a FIFO would hang the reader, a
// device such as /dev/zero never ends, and a folder is not a file at all. An error says what was
// wrong, as the end of a sentence naming the file: "is not a regular file".
ErrorOr<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Reads at most `limit` bytes from an open descriptor; a short file gives fewer. Empty on a read error.
std::optional<std::string> readAtMost(int fd, std::size_t limit);
