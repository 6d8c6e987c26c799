#pragma once

#include <filesystem>

// Where this build keeps what a simulated device is made from.
namespace buildPaths {

// The built resources, laid out as on a device root.
std::filesystem::path resources();
// The extension library, loaded into SpringBoard at boot.
std::filesystem::path extension();
// The simulator program, whose device processes the supervisor starts.
std::filesystem::path simulator();
// The source tree, for fixtures and scenarios.
std::filesystem::path sourceTree();

} // namespace buildPaths
