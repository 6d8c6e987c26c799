#include "tweak/lock/PanelLock.h"

#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"

namespace {

constexpr NSInteger pageDotsTag = 56;

} // namespace

void decidePanelLock() {
    std::string where = settingsStore::stringValue("where").value_or("");
    if (where.empty() || where == "every")
        needPasscode = true;
    else if (where == "lockscreen")
        needPasscode =
            send<BOOL>(send<id>(objc_getClass("SBUserAgent"), "sharedUserAgent"), "deviceIsPasscodeLocked");
}

bool panelLockApplies() {
    return needPasscode && settingsStore::boolValue("pass") &&
           !settingsStore::stringValue("password").value_or("").empty();
}

// The keypad, Touch ID and ask pages are not built yet; until they are, a locked panel at least keeps its
// tiles out of sight, so that nothing shows before the lock is passed.
CGFloat addLockPages(const Ref<UIView>& container, int, CGFloat tileHeight) {
    if (!container->subviews().empty())
        container->subviews().front()->setAlpha(0);
    if (Ref<UIView> dots = container->viewWithTag(pageDotsTag))
        dots->setAlpha(0);
    return tileHeight;
}
