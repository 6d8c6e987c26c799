#pragma once

#include <filesystem>

// Where this program finds what a simulated device is made from: beside it in the build folder, or in the
// install prefix's folders, both found from the program's own place so that a moved tree still works.
namespace buildPaths {

// The built resources, laid out as on a device root.
std::filesystem::path resources();
// The extension library, loaded into SpringBoard at boot.
std::filesystem::path extension();
// Drawn artwork kept between boots: in the build folder, or in the user's cache folder once installed.
std::filesystem::path artworkCache();
// The simulator program, whose device processes the supervisor starts.
std::filesystem::path simulator();
// The folder holding sim/scenarios (with their fixtures) and sim/web/page: the source tree for a program in
// its build folder, or their installed copy.
std::filesystem::path sourceTree();

} // namespace buildPaths
