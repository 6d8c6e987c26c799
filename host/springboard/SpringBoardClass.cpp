/*
 * Decides by process name, and where asked by system version too, whether a SpringBoard class
 * applies here.
 */
#include "host/springboard/SpringBoardClass.h"

#include "host/foundation/NSProcessInfo.h"
#include "host/springboard/SystemVersion.h"

namespace springboard {

bool isSpringBoardProcess() {
    return NSProcessInfo::processName() == "SpringBoard";
}

bool isSpringBoardProcessOnIOS8() {
    // The name is tested first, so other processes do not ask for the device version.
    return isSpringBoardProcess() && isIOS8OrLater();
}

} // namespace springboard
