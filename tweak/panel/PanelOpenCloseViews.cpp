/*
 * Finds the panel's views by stepping down one level at a time from the window, each lookup
 * building on the one above. A null parent gives a null result, so a missing view anywhere makes
 * the deeper lookups null too.
 */
#include "tweak/panel/PanelOpenCloseViews.h"

#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"

namespace panelViews {

Ref<UIView> subviewWithTag(const Ref<UIView>& parent, NSInteger tag) {
    if (!parent)
        return nullptr;
    for (const Ref<UIView>& view : parent->subviews()) {
        if (view->tag() == tag)
            return view;
    }
    return nullptr;
}

Ref<UIView> windowView(NSInteger tag) {
    return subviewWithTag(window, tag);
}

Ref<UIView> panel() {
    return windowView(panelTag);
}

Ref<UIView> container() {
    return subviewWithTag(panel(), containerTag);
}

Ref<UIScrollView> tileArea() {
    Ref<UIView> containerView = container();
    if (!containerView || containerView->subviews().empty())
        return nullptr;
    // Recognised by position, not by tag: nothing may be inserted beneath the tile area in the
    // container.
    return cast<UIScrollView>(id(containerView->subviews().front()));
}

} // namespace panelViews
