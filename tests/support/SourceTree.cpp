/*
 * Gives tests the source directory fixed at compile time, and reads files byte for byte.
 */
#include "tests/support/SourceTree.h"

#include <fstream>
#include <sstream>

std::filesystem::path sourceTree() {
    return TRIVELA_SOURCE_DIR;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
