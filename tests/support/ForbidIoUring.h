#pragma once

// From now on this process (and its children) cannot set up an io_uring: the call fails with ENOSYS, as in
// a sandbox that forbids it or on an old kernel. For a forked child (a death test): it cannot be undone.
void forbidIoUring();
