#include "host/runtime/MainThread.h"

#include "host/runtime/Fatal.h"

#include <string>
#include <unistd.h>

void mainThread::require(const char* what) {
    // Asked once a thread: retains and releases are too frequent for a system call each.
    static thread_local const bool onMainThread = gettid() == getpid();
    if (!onMainThread)
        runtimeFatal(std::string("an object ") + what +
                     " off the main thread, which alone may touch objects");
}
