#pragma once

#include "host/runtime/Runtime.h"

class SBApplication;

// The running process of an app, as SpringBoard sees it.
class SBApplicationProcess : public NSObject {
    TRIVELA_OBJECT(SBApplicationProcess, NSObject)
public:
    SBApplicationProcess* initWithPid(int pid, SBApplication* application);

    int pid() const { return m_pid; }
    // SpringBoard's handling of the process's end: the process leaves the table and the app stops running.
    void queueProcessDidExit();

private:
    int m_pid = 0;
    bool m_exited = false;
    Weak<SBApplication> m_application;
};
