#include "host/uikit/UINavigationBar.h"

#include "host/uikit/UINavigationController.h"

#include <algorithm>

void UINavigationBar::showItem(Ref<UINavigationItem> item, bool canGoBack) {
    if (m_item)
        m_item->setChangeHandler(nullptr);
    m_item = std::move(item);
    m_canGoBack = canGoBack;
    if (m_item) {
        Weak<UINavigationBar> weak(this);
        m_item->setChangeHandler([weak] {
            if (Ref<UINavigationBar> bar = weak.lock())
                bar->rebuild();
        });
    }
    rebuild();
}

Ref<UIView> UINavigationBar::buttonFor(const Ref<UIBarButtonItem>& item, SEL action) {
    if (item && item->customView())
        return item->customView();
    Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
    button->setTitleForState(item ? item->title() : "Back", UIControlStateNormal);
    if (item && item->image())
        button->setImageForState(item->image(), UIControlStateNormal);
    button->addTargetActionForControlEvents(id(this), action, UIControlEventTouchUpInside);
    return button;
}

void UINavigationBar::rebuild() {
    for (Ref<UIView>* view : {&m_titleView, &m_leftView, &m_rightView}) {
        if (*view)
            (*view)->removeFromSuperview();
        *view = nullptr;
    }
    if (!m_item)
        return;
    if (m_item->titleView()) {
        m_titleView = m_item->titleView();
    } else {
        Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectZero);
        label->setText(m_item->title());
        label->setFont(UIFont::boldSystemFontOfSize(17));
        label->setTextAlignment(NSTextAlignmentCenter);
        m_titleView = label;
    }
    addSubview(m_titleView);
    if (m_item->leftBarButtonItem() || (m_canGoBack && !m_item->hidesBackButton())) {
        m_leftView = buttonFor(m_item->leftBarButtonItem(), "leftPressed");
        addSubview(m_leftView);
    }
    if (m_item->rightBarButtonItem()) {
        m_rightView = buttonFor(m_item->rightBarButtonItem(), "rightPressed");
        addSubview(m_rightView);
    }
    layoutSubviews();
}

void UINavigationBar::layoutSubviews() {
    CGRect b = bounds();
    constexpr CGFloat margin = 8;
    auto place = [&](const Ref<UIView>& view, CGFloat x) {
        CGSize size = view->sizeThatFits(b.size);
        if (size.width <= 0 || size.height <= 0)
            size = view->bounds().size;
        size.height = std::min(size.height, b.size.height);
        view->setFrame(CGRectMake(x < 0 ? b.size.width + x - size.width : x,
                                  (b.size.height - size.height) / 2, size.width, size.height));
    };
    if (m_leftView)
        place(m_leftView, margin);
    if (m_rightView)
        place(m_rightView, -margin);
    if (m_titleView) {
        CGSize size = m_titleView->sizeThatFits(b.size);
        if (cast<UILabel>(m_titleView.get()) == nullptr)
            size = m_titleView->bounds().size;
        m_titleView->setCenter(CGPointMake(b.size.width / 2, b.size.height / 2));
        m_titleView->setBounds(CGRectMake(0, 0, size.width, size.height));
    }
}

void UINavigationBar::leftPressed() {
    if (m_item && m_item->leftBarButtonItem())
        return m_item->leftBarButtonItem()->press();
    if (Ref<UINavigationController> controller = m_controller.lock())
        controller->popViewControllerAnimated(YES);
}

void UINavigationBar::rightPressed() {
    if (m_item && m_item->rightBarButtonItem())
        m_item->rightBarButtonItem()->press();
}

TRIVELA_CLASS(UINavigationBar, [](ClassBuilder<UINavigationBar>& cls) {
    cls.method<&UINavigationBar::topItem>("topItem");
    cls.method<&UINavigationBar::leftPressed>("leftPressed");
    cls.method<&UINavigationBar::rightPressed>("rightPressed");
});
