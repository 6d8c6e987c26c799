/*
 * Keeps one process-wide log and stamps each sound with the main run loop's current time.
 */
#include "host/audiotoolbox/SystemSoundLog.h"

#include "host/foundation/RunLoop.h"
#include "host/runtime/NeverDestroyed.h"

SystemSoundLog& SystemSoundLog::shared() {
    static NeverDestroyed<SystemSoundLog> log;
    return log;
}

void SystemSoundLog::record(SystemSoundID sound) {
    m_plays.push_back({sound, RunLoop::main().now()});
}
