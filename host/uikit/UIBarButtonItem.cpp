/*
 * Builds navigation bar items from a title, an image or a system item number, and sends an item's
 * action when it is pressed. Each initialiser fills in only the fields it is given and leaves the
 * others at their defaults. The target is held weakly from then on, so a press first has to find
 * it still alive.
 */
#include "host/uikit/UIBarButtonItem.h"

namespace {

// A number without a case of its own, UIBarButtonSystemItemAction among them, gets an empty title.
std::string systemItemTitle(NSInteger item) {
    switch (item) {
    case UIBarButtonSystemItemDone:
        return "Done";
    case UIBarButtonSystemItemCancel:
        return "Cancel";
    case UIBarButtonSystemItemEdit:
        return "Edit";
    case UIBarButtonSystemItemSave:
        return "Save";
    case UIBarButtonSystemItemAdd:
        return "+";
    default:
        return "";
    }
}

} // namespace

UIBarButtonItem* UIBarButtonItem::initWithTitleStyleTargetAction(const std::string& title, NSInteger style,
                                                                 const id& target, SEL action) {
    m_title = title;
    m_style = style;
    // Only a weak reference is taken, so the caller must keep the target alive for as long as
    // presses should reach it.
    m_target = target.get();
    m_action = action;
    return this;
}

UIBarButtonItem* UIBarButtonItem::initWithImageStyleTargetAction(Ref<UIImage> image, NSInteger style,
                                                                 const id& target, SEL action) {
    m_image = std::move(image);
    m_style = style;
    m_target = target.get();
    m_action = action;
    return this;
}

// The style is not touched, so every system item, Done included, stays at
// UIBarButtonItemStylePlain.
UIBarButtonItem* UIBarButtonItem::initWithBarButtonSystemItemTargetAction(NSInteger item, const id& target,
                                                                          SEL action) {
    m_title = systemItemTitle(item);
    m_target = target.get();
    m_action = action;
    return this;
}

void UIBarButtonItem::press() {
    // Locking gives a strong reference that keeps the target alive until the action returns. A
    // target that has gone locks to nil, and the press does nothing.
    id target = m_target.lock();
    if (m_enabled && target && m_action)
        sendAction(target, m_action, id(this));
}

// The image, the style and press() are not bound to selectors in this table; C++ code calls them
// directly.
TRIVELA_CLASS(UIBarButtonItem, [](ClassBuilder<UIBarButtonItem>& cls) {
    cls.method<&UIBarButtonItem::initWithTitleStyleTargetAction>("initWithTitle:style:target:action:");
    cls.method<&UIBarButtonItem::initWithImageStyleTargetAction>("initWithImage:style:target:action:");
    cls.method<&UIBarButtonItem::initWithBarButtonSystemItemTargetAction>(
        "initWithBarButtonSystemItem:target:action:");
    cls.method<&UIBarButtonItem::title>("title");
    cls.method<&UIBarButtonItem::setTitle>("setTitle:");
    cls.method<&UIBarButtonItem::target>("target");
    cls.method<&UIBarButtonItem::setTarget>("setTarget:");
    cls.method<&UIBarButtonItem::action>("action");
    cls.method<&UIBarButtonItem::setAction>("setAction:");
    cls.method<&UIBarButtonItem::customView>("customView");
    cls.method<&UIBarButtonItem::isEnabled>("isEnabled");
    cls.method<&UIBarButtonItem::setEnabled>("setEnabled:");
});
