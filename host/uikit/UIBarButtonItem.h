#pragma once

#include "host/uikit/UIImage.h"
#include "host/uikit/UIView.h"

#include <string>

enum UIBarButtonItemStyle : NSInteger {
    UIBarButtonItemStylePlain = 0,
    UIBarButtonItemStyleBordered = 1,
    UIBarButtonItemStyleDone = 2,
};

enum UIBarButtonSystemItem : NSInteger {
    UIBarButtonSystemItemDone = 0,
    UIBarButtonSystemItemCancel = 1,
    UIBarButtonSystemItemEdit = 2,
    UIBarButtonSystemItemSave = 3,
    UIBarButtonSystemItemAdd = 4,
    UIBarButtonSystemItemAction = 9,
};

// A button of a navigation bar: a title, an image or a view of its own, and a target (kept weakly) and
// action.
class UIBarButtonItem : public NSObject {
    TRIVELA_OBJECT(UIBarButtonItem, NSObject)
public:
    UIBarButtonItem* initWithTitleStyleTargetAction(const std::string& title, NSInteger style,
                                                    const id& target, SEL action);
    UIBarButtonItem* initWithImageStyleTargetAction(Ref<UIImage> image, NSInteger style, const id& target,
                                                    SEL action);
    UIBarButtonItem* initWithBarButtonSystemItemTargetAction(NSInteger item, const id& target, SEL action);

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    Ref<UIImage> image() const { return m_image; }
    NSInteger style() const { return m_style; }
    id target() const { return m_target.lock(); }
    void setTarget(const id& target) { m_target = target.get(); }
    SEL action() const { return m_action; }
    void setAction(SEL action) { m_action = action; }
    Ref<UIView> customView() const { return m_customView; }
    BOOL isEnabled() const { return m_enabled; }
    void setEnabled(BOOL enabled) { m_enabled = enabled; }

    // What a tap on the item does: its action, sent with the item as sender.
    void press();

private:
    std::string m_title;
    Ref<UIImage> m_image;
    NSInteger m_style = UIBarButtonItemStylePlain;
    Weak<NSObject> m_target;
    SEL m_action;
    Ref<UIView> m_customView;
    BOOL m_enabled = YES;
};
