#pragma once

#include <filesystem>
#include <string>

// The source tree that this build was made from, for tests of the docs and of the sources themselves.
std::filesystem::path sourceTree();
// A file's whole text; empty when it cannot be read.
std::string fileText(const std::filesystem::path& path);
