/*
 * Decides what a long press on a tile does, switching edit mode, opening the menu or both, from
 * the "close" setting and the shared isEditing flag.
 */
#include "tweak/panel/actions/TileActionsLongPress.h"

#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/panel/actions/TileActionsEditMode.h"
#include "tweak/panel/actions/TileActionsMenu.h"

void longPressEvent(id self, SEL, id recognizer) {
    Ref<UIGestureRecognizer> press = cast<UIGestureRecognizer>(recognizer);
    // A long-press recognizer also reports moves and the end of the press; acting on Began alone
    // makes one press toggle once.
    if (sliding || !press || press->state() != UIGestureRecognizerStateBegan)
        return;
    if (settingsStore::boolValue("close"))
        isEditing = !isEditing;
    Ref<UIView> tile = press->view();
    animateCloseIcons(tile ? tile->superview() : nullptr, isEditing);
    // With "close" set, a first press turns editing on and shows the icons, and a second turns it
    // off, hides them and opens the menu.
    if (!isEditing)
        openTileMenu(self);
}
