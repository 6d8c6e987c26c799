#include "sim/BuildPaths.h"

namespace buildPaths {

std::filesystem::path resources() {
    return TRIVELA_RESOURCES;
}

std::filesystem::path extension() {
    return TRIVELA_EXTENSION;
}

std::filesystem::path simulator() {
    return TRIVELA_SIM;
}

std::filesystem::path sourceTree() {
    return TRIVELA_SOURCE_DIR;
}

} // namespace buildPaths
