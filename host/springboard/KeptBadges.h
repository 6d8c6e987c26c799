#pragma once

#include "host/runtime/Runtime.h"
#include "host/springboard/SpringBoardSetup.h"

#include <string_view>
#include <vector>

class SBApplication;

// An app's badge belongs to the app, not to SpringBoard: it is kept in the device, so that a SpringBoard
// started again (a respring) shows each app's badge as it last was, not as the device was set up.
namespace keptBadges {

inline constexpr std::string_view path = "/var/mobile/Library/SpringBoard/AppBadges.plist";
// Longer than any badge an icon can show; a longer one marks the file as damaged.
inline constexpr std::size_t maxBadgeBytes = 256;

// The apps with their kept badges over the set-up ones. A missing or damaged file keeps the set-up
// badges; a damaged one is first moved aside, so that the next write does not destroy it.
std::vector<AppSetup> restore(std::vector<AppSetup> apps);

// Records every app's badge (an empty text for none); a failed write is logged and keeps the old file.
void save(const std::vector<Ref<SBApplication>>& apps);

} // namespace keptBadges
