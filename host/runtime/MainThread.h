#pragma once

// The object world has one thread, as UIKit's has: objects are retained, released and sent messages on the
// process's main thread only. Sanitizer builds check it (TRIVELA_CHECK_MAIN_THREAD); other builds carry no
// trace of the check.
namespace mainThread {

#ifdef TRIVELA_CHECK_MAIN_THREAD
inline constexpr bool checked = true;
#else
inline constexpr bool checked = false;
#endif

// Ends the process as a programming error when called off the main thread; `what` names the act.
void require(const char* what);

inline void expect(const char* what) {
    if constexpr (checked)
        require(what);
}

} // namespace mainThread
