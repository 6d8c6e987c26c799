#pragma once

#include <filesystem>

// Where this build keeps what a simulated device is made from.
namespace buildPaths {

// The built resources, laid out as on a device root.
std::filesystem::path resources();
// The extension library, loaded into SpringBoard at boot.
std::filesystem::path extension();
// The source tree, for fixtures and scenarios.
std::filesystem::path sourceTree();

} // namespace buildPaths
