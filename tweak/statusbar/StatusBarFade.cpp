#include "tweak/statusbar/StatusBarFade.h"

#include "host/foundation/NSTimer.h"
#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/panel/visual/AnimationDuration.h"

void alphaStatusBar(id self, SEL, id timer) {
    if (!isShow) {
        send<void>(timer, "invalidate");
        return;
    }
    for (const id& view : send<std::vector<id>>(self, "statusBarItemViews")) {
        Ref<UIView> item = cast<UIView>(view);
        if (!item || send<BOOL>(self, "isTrivela:", view))
            continue;
        UIView::animateWithDurationAnimations(animationDuration(0.2), [&] { item->setAlpha(0.3); });
    }
}
