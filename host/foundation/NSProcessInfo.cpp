/*
 * Holds one process-wide name, "SpringBoard" until set; callers get a reference, so a later set
 * shows through it.
 */
#include "host/foundation/NSProcessInfo.h"

#include "host/runtime/NeverDestroyed.h"

namespace {

std::string& currentName() {
    static NeverDestroyed<std::string> name("SpringBoard");
    return name;
}

} // namespace

const std::string& NSProcessInfo::processName() {
    return currentName();
}

void NSProcessInfo::setProcessName(std::string name) {
    currentName() = std::move(name);
}
