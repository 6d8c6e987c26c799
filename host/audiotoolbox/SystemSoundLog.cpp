#include "host/audiotoolbox/SystemSoundLog.h"

#include "host/foundation/RunLoop.h"

SystemSoundLog& SystemSoundLog::shared() {
    static SystemSoundLog& log = *new SystemSoundLog(); // never destroyed
    return log;
}

void SystemSoundLog::record(SystemSoundID sound) {
    m_plays.push_back({sound, RunLoop::main().now()});
}
