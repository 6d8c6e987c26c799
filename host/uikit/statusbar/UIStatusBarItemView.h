#pragma once

#include "host/uikit/UIImage.h"
#include "host/uikit/UIView.h"
#include "host/uikit/statusbar/UIStatusBarItem.h"

class _UILegibilityImageSet;

// The view of one status-bar item: it shows one image, its `contentsImage`, at its own size. The base
// class shows a libstatusbar item's image, found by name; subclasses draw the stock items.
class UIStatusBarItemView : public UIView {
    TRIVELA_OBJECT(UIStatusBarItemView, UIView)
public:
    static constexpr CGFloat height = 20;

    // Items are drawn white, as over SpringBoard's wallpaper, or black over an app's light bar; the status
    // bar chooses by its style.
    void setDarkContent(bool dark);
    bool hasDarkContent() const { return m_dark; }

    UIStatusBarItemView* initWithItemDataActionsStyle(Ref<UIStatusBarItem> item, const id& data, int actions,
                                                      const id& style);

    Ref<UIStatusBarItem> item() const;
    Ref<_UILegibilityImageSet> contentsImage() const;
    // Draws the image afresh (the time as it changes) and takes its width.
    void updateContents();

protected:
    virtual Ref<UIImage> contentImage() const;

private:
    Ref<UIStatusBarItem> m_item;
    Ref<UIImage> m_image;
    bool m_dark = false;
};
