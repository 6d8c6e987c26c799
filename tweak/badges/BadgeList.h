#pragma once

#include "host/runtime/Types.h"

#include <string>

// Keeps `datas` in step with one app's badge: a badged app moves to the front, an unbadged one leaves,
// and an app hidden by its own settings never enters. An app is listed at most once.
void recordBadge(const std::string& appIdentifier, NSInteger badgeValue);
