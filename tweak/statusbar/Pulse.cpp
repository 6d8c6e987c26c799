#include "tweak/statusbar/Pulse.h"

#include "host/quartzcore/CALayer.h"
#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"

void removePulse(id self, SEL) {
    needToPulse = false;
    Ref<UIView> view = cast<UIView>(send<id>(self, "trivela"));
    if (!view)
        return;
    view->setAlpha(1.0);
    view->layer()->setShadowOpacity(0);
}
