/*
 * Finds the lock's pages and their parts by tag through panelViews, and asks for the container
 * anew each time, so no page is remembered between calls.
 */
#include "tweak/lock/LockViews.h"

#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/panel/PanelOpenCloseViews.h"

namespace lockViews {

Ref<UIView> page(NSInteger tag) {
    return panelViews::subviewWithTag(panelViews::container(), tag);
}

Ref<UIView> part(const Ref<UIView>& page, NSInteger tag) {
    return panelViews::subviewWithTag(page, tag);
}

bool isShownPage(const Ref<UIView>& page) {
    Ref<UIView> container = panelViews::container();
    return isShow && page && container && page->superview() == container;
}

} // namespace lockViews
