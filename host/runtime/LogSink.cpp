/*
 * Hands each line to one replaceable function pointer.
 */
#include "host/runtime/LogSink.h"

#include <cstdio>

namespace logSink {

namespace {

// Initialised at compile time, so static initialisers in other files may install or write in any
// order.
constinit Sink s_sink = nullptr;

} // namespace

void install(Sink sink) {
    s_sink = sink;
}

void write(std::string line) {
    if (s_sink)
        return s_sink(std::move(line));
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace logSink
