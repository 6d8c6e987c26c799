/*
 * Carries a process's end to the process table and to its app, once, whether a signal or
 * SpringBoard began it.
 */
#include "host/springboard/SBApplicationProcess.h"

#include "host/springboard/ProcessTable.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBApplicationProcess, [](ClassBuilder<SBApplicationProcess>& cls) {
    cls.method<&SBApplicationProcess::queueProcessDidExit>("_queue_processDidExit");
});

SBApplicationProcess* SBApplicationProcess::initWithPid(int pid, SBApplication* application) {
    m_pid = pid;
    m_application = application;
    return this;
}

void SBApplicationProcess::queueProcessDidExit() {
    if (m_exited)
        return;
    // Set before end(), whose exit handler can send this same message again.
    m_exited = true;
    // Keep this object alive while the app lets go of it.
    Ref<SBApplicationProcess> self(this);
    ProcessTable::shared().end(m_pid);
    // The app owns this object, so the link back is weak and may be gone.
    if (Ref<SBApplication> application = m_application.lock())
        application->processDidExit(this);
}
