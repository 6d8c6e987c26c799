#pragma once

#include <string>

// Where the runtime's own notices go (the hooking platform's "MS:Error" lines): the device's system log.
// That log belongs to Foundation, a layer above, so Foundation installs itself here as it loads; before
// that, or in a program without Foundation, the lines go to standard error.
namespace logSink {

using Sink = void (*)(std::string line);

void install(Sink sink);
void write(std::string line);

} // namespace logSink
