#pragma once

#include "host/runtime/Runtime.h"
#include "tweak/panel/PanelTags.h"

class UIView;
class UIScrollView;

// The panel's views, found again by their tags at every use: nothing holds them between calls. Each
// answers nil while the panel is not built.
namespace panelViews {

// A direct subview by tag. viewWithTag: searches depth-first, and the same tag means different views at
// different depths (1 is the icon copy in the window and the container in the panel; the keypad page
// holds tags up to 100).
Ref<UIView> subviewWithTag(const Ref<UIView>& parent, NSInteger tag);
Ref<UIView> windowView(NSInteger tag);
Ref<UIView> panel();
// The view with tag 1 inside the panel: the tile area, the lock pages, the page dots and the menu.
Ref<UIView> container();
// The container's first subview.
Ref<UIScrollView> tileArea();

} // namespace panelViews
