/*
 * Keeps a page index within a page count and moves it by one when a touch ends inside. Only a
 * touch sends the value-changed event; the setters stay silent.
 */
#include "host/uikit/UIPageControl.h"

#include <algorithm>

void UIPageControl::setNumberOfPages(NSInteger pages) {
    m_pages = std::max<NSInteger>(0, pages);
    // Clamps the current page again, as the count may have shrunk: page 4 of 5 becomes 2 when 3
    // pages remain.
    setCurrentPage(m_current);
}

void UIPageControl::setCurrentPage(NSInteger page) {
    // The inner max keeps the upper bound at 0 when there are no pages.
    m_current = std::clamp<NSInteger>(page, 0, std::max<NSInteger>(0, m_pages - 1));
}

void UIPageControl::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    // Read before the base class handles the end of the touch, which can reset the tracking state.
    bool inside = isTracking() && isTouchInside();
    UIControl::touchesEndedWithEvent(touches, event);
    if (!inside || touches.empty())
        return;
    CGFloat x = touches.front()->locationInView(Ref<UIView>(this)).x;
    NSInteger before = m_current;
    setCurrentPage(m_current + (x < bounds().size.width / 2 ? -1 : 1));
    // At the first or last page the clamp leaves the index alone, and no event is sent.
    if (m_current != before)
        sendActionsForControlEvents(UIControlEventValueChanged);
}

TRIVELA_CLASS(UIPageControl, [](ClassBuilder<UIPageControl>& cls) {
    cls.method<&UIPageControl::setNumberOfPages>("setNumberOfPages:");
    cls.method<&UIPageControl::currentPage>("currentPage");
    cls.method<&UIPageControl::setCurrentPage>("setCurrentPage:");
});
