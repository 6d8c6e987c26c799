#pragma once

#include "sim/DeviceProfile.h"

#include <nlohmann/json.hpp>

// The SpringBoard process's side of booting: the platform's process-wide objects (screen, device), set up
// before the extension loads; then SpringBoard's launch, after it has loaded.
void prepareSpringBoardProcess(const DeviceProfile& profile, const nlohmann::json* fixture);
void launchSpringBoardProcess(const DeviceProfile& profile, const nlohmann::json* fixture);
