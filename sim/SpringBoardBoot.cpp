#include "sim/SpringBoardBoot.h"

void prepareSpringBoardProcess(const DeviceProfile&, const nlohmann::json*) {}

void launchSpringBoardProcess(const DeviceProfile&, const nlohmann::json*) {}
