/*
 * Builds the status bar's item views and keeps them current. Stock names and libstatusbar items
 * are merged into one list, from which the foreground view is refilled whenever either source
 * changes. A style change recolours the existing views, and a timer that rearms itself refreshes
 * the time. The observer and the timer both hold a bare pointer to the bar, so the destructor has
 * to detach them.
 */
#include "host/uikit/statusbar/UIStatusBar.h"

#include "host/foundation/WallClock.h"
#include "host/libstatusbar/LSStatusBarItem.h"
#include "host/libstatusbar/LSStatusBarServer.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/statusbar/UIStatusBarBackgroundView.h"
#include "host/uikit/statusbar/UIStatusBarForegroundView.h"
#include "host/uikit/statusbar/UIStatusBarItem.h"
#include "host/uikit/statusbar/UIStatusBarItemView.h"
#include "host/uikit/statusbar/UIStatusBarTimeItemView.h"

#include <cmath>

TRIVELA_CLASS(UIStatusBar, [](ClassBuilder<UIStatusBar>& cls) {
    cls.method<&UIStatusBar::touchShouldProduceReturnEvent>("_touchShouldProduceReturnEvent");
});

UIStatusBar::~UIStatusBar() {
    RunLoop::main().cancel(m_clockTick);
    LSStatusBarServer::shared().setObserver(nullptr);
}

UIStatusBar* UIStatusBar::initWithFrame(CGRect frame) {
    UIView::initWithFrame(frame);
    CGRect bounds = CGRectMake(0, 0, frame.size.width, frame.size.height);
    m_backgroundView = alloc<UIStatusBarBackgroundView>();
    m_backgroundView->initWithFrame(bounds);
    addSubview(m_backgroundView);
    m_foregroundView = alloc<UIStatusBarForegroundView>();
    m_foregroundView->initWithFrame(bounds);
    addSubview(m_foregroundView);
    // Registered only after both subviews exist, since a rebuild uses the foreground view.
    LSStatusBarServer::shared().setObserver([this] { rebuildItemViews(); });
    scheduleClockTick();
    return this;
}

Ref<UIStatusBarForegroundView> UIStatusBar::foregroundView() const {
    return m_foregroundView;
}

void UIStatusBar::setStockItems(const std::vector<std::string>& indicatorNames) {
    // Kept because a later change on the libstatusbar side rebuilds the stock items too.
    m_stockItems = indicatorNames;
    rebuildItemViews();
}

void UIStatusBar::rebuildItemViews() {
    std::vector<Ref<UIStatusBarItem>> items;
    for (const auto& name : m_stockItems) {
        // A name that yields no stock item is skipped.
        if (Ref<UIStatusBarItem> item = UIStatusBarItem::stockItem(name))
            items.push_back(item);
    }
    // Custom items come after the stock ones, whatever their alignment, and hidden ones get no
    // view.
    for (LSStatusBarItem* custom : LSStatusBarServer::shared().items()) {
        if (custom->isVisible())
            items.push_back(
                UIStatusBarItem::customItem(custom->imageName(), custom->imageDirectory(),
                                            custom->alignment() == LSStatusBarItem::alignmentRight));
    }
    // Walks a copy, because removing a view changes the list of subviews.
    for (const auto& view : std::vector<Ref<UIView>>(m_foregroundView->subviews()))
        view->removeFromSuperview();
    for (const auto& item : items) {
        // The item names its view class, and the messages go through the runtime, so the class may
        // be one that is not a UIStatusBarItemView. Hence the separate casts below: only an item
        // view takes a colour, while any UIView is added.
        id view = send<id>(send<id>(id(item->viewClass()), "alloc"),
                           "initWithItem:data:actions:style:", id(item), id(), 0, id());
        send<void>(view, "setUserInteractionEnabled:", NO);
        // New views take the bar's present style here, as setStyle reaches only those that exist
        // when it is called.
        if (Ref<UIStatusBarItemView> itemView = cast<UIStatusBarItemView>(view))
            itemView->setDarkContent(m_style == UIStatusBarStyleDefault);
        if (Ref<UIView> itemView = cast<UIView>(view))
            m_foregroundView->addSubview(itemView);
    }
    m_foregroundView->setNeedsLayout();
    m_foregroundView->layoutIfNeeded();
}

// Only a change redraws the items' images.
void UIStatusBar::setStyle(NSInteger style) {
    if (style == m_style)
        return;
    m_style = style;
    for (const auto& subview : m_foregroundView->subviews()) {
        if (Ref<UIStatusBarItemView> item = cast<UIStatusBarItemView>(subview))
            item->setDarkContent(style == UIStatusBarStyleDefault);
    }
    m_foregroundView->setNeedsLayout();
    m_foregroundView->layoutIfNeeded();
}

void UIStatusBar::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    // The built-in answer is NO, so the count rises only where an override or a replaced method
    // says YES. The touch goes on to UIView in both cases.
    if (send<BOOL>(id(this), "_touchShouldProduceReturnEvent"))
        ++m_returnEvents;
    UIView::touchesEndedWithEvent(touches, event);
}

void UIStatusBar::layoutSubviews() {
    CGRect bounds = this->bounds();
    m_backgroundView->setFrame(bounds);
    m_foregroundView->setFrame(bounds);
    m_foregroundView->setNeedsLayout();
    m_foregroundView->layoutIfNeeded();
}

// The time item is redrawn as each minute of the wall clock begins.
void UIStatusBar::scheduleClockTick() {
    double seconds = WallClock::current().now();
    // At 125 seconds the remainder is 5, so the wait is 55. Exactly on a minute it is 60, not 0,
    // so the tick does not fire again at once.
    double untilNextMinute = 60 - std::fmod(seconds, 60);
    m_clockTick = RunLoop::main().scheduleAfter(untilNextMinute, [this] { clockTick(); });
}

void UIStatusBar::clockTick() {
    for (const auto& subview : m_foregroundView->subviews()) {
        if (Ref<UIStatusBarTimeItemView> time = cast<UIStatusBarTimeItemView>(subview))
            time->updateContents();
    }
    // Lays the items out again, as the new time may have another width.
    m_foregroundView->setNeedsLayout();
    m_foregroundView->layoutIfNeeded();
    // Each tick arms the next from the wall clock, so a late one does not push back those that
    // follow.
    scheduleClockTick();
}
