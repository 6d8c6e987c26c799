#pragma once

#include "host/springboard/SpringBoardSetup.h"
#include "sim/DeviceProfile.h"

#include <nlohmann/json_fwd.hpp>

// The SpringBoard process's side of booting. Before the extension loads: the platform's process-wide
// objects (screen, device, kernel variables) and the fixture's device. After: SpringBoard's launch.
SpringBoardSetup prepareSpringBoardProcess(const DeviceProfile& profile, const nlohmann::json* fixture);
void launchSpringBoardProcess(const SpringBoardSetup& setup);
