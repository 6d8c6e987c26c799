/*
 * Collects log lines in one process-wide list, fed by direct calls, by printf-style formatting and
 * by the runtime's log sink, which is connected before main.
 */
#include "host/foundation/SystemLog.h"

#include "host/runtime/LogSink.h"
#include "host/runtime/NeverDestroyed.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The runtime's notices (the hooking platform's complaints) belong in this log, as on the device.
[[gnu::constructor]] void takeTheRuntimesLines() {
    // shared() builds the log on first use, so even a line arriving this early has somewhere to
    // go.
    logSink::install([](std::string line) { SystemLog::shared().log(std::move(line)); });
}

} // namespace

SystemLog& SystemLog::shared() {
    static NeverDestroyed<SystemLog> log;
    return log;
}

void SystemLog::log(std::string line) {
    m_lines.push_back(std::move(line));
}

void SystemLog::logFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf uses up its argument list, so the measuring pass gets a copy and the writing pass
    // the original.
    va_list measuring;
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // A negative length means a formatting error, and an empty line is logged then. The extra byte
    // lets the closing NUL fall on the string's own terminator.
    if (length > 0)
        std::vsnprintf(line.data(), line.size() + 1, format, arguments);
    va_end(arguments);
    log(std::move(line));
}
