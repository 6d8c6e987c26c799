#include "host/foundation/NSProcessInfo.h"

namespace {

std::string& currentName() {
    static auto* name = new std::string("SpringBoard");
    return *name;
}

} // namespace

const std::string& NSProcessInfo::processName() {
    return currentName();
}

void NSProcessInfo::setProcessName(std::string name) {
    currentName() = std::move(name);
}
