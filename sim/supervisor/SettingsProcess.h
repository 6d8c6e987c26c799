#pragma once

// The Settings app in its own device process: its window fills the screen under SpringBoard's status
// bar, which the supervisor lays over it.
namespace settingsProcess {

void launch();

} // namespace settingsProcess
