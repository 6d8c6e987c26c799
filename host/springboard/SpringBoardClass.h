#pragma once

#include "host/runtime/Registration.h"

// SpringBoard's classes exist only in the SpringBoard process: elsewhere (the Settings app) looking one up
// answers nil, as on the device.
namespace springboard {

bool isSpringBoardProcess();
bool isSpringBoardProcessOnIOS8();

} // namespace springboard

#define TRIVELA_SPRINGBOARD_CLASS(Name, ...)                                                                 \
    TRIVELA_CLASS_IF(Name, &springboard::isSpringBoardProcess, __VA_ARGS__)
