#include "sim/BuildPaths.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace buildPaths {
namespace {

fs::path programFolder() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : program.parent_path();
}

// The build folder keeps the program, the extension and the resources side by side.
bool runsFromBuildFolder() {
    static const bool inBuild = fs::exists(programFolder() / TRIVELA_BUILD_RESOURCES);
    return inBuild;
}

fs::path located(const char* inBuild, const char* installed) {
    return (programFolder() / (runsFromBuildFolder() ? inBuild : installed)).lexically_normal();
}

fs::path userCacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && fs::path(cache).is_absolute())
        return cache;
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".cache";
    return fs::temp_directory_path();
}

} // namespace

fs::path resources() {
    return located(TRIVELA_BUILD_RESOURCES, TRIVELA_INSTALLED_RESOURCES);
}

fs::path extension() {
    return located(TRIVELA_BUILD_EXTENSION, TRIVELA_INSTALLED_EXTENSION);
}

fs::path artworkCache() {
    if (runsFromBuildFolder())
        return programFolder() / "artwork-cache";
    return userCacheFolder() / ("trivela-" TRIVELA_VERSION) / "artwork";
}

// Beside this program: itself, or the simulator beside a test program.
fs::path simulator() {
    return programFolder() / "trivela-sim";
}

// The build folder links to its source tree, so that no build carries the path of the tree it came from.
fs::path sourceTree() {
    if (runsFromBuildFolder())
        return programFolder() / TRIVELA_BUILD_SOURCE_LINK;
    return located("", TRIVELA_INSTALLED_DATA);
}

} // namespace buildPaths
