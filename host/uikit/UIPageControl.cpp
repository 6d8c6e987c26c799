#include "host/uikit/UIPageControl.h"

#include <algorithm>

void UIPageControl::setNumberOfPages(NSInteger pages) {
    m_pages = std::max<NSInteger>(0, pages);
    setCurrentPage(m_current);
}

void UIPageControl::setCurrentPage(NSInteger page) {
    m_current = std::clamp<NSInteger>(page, 0, std::max<NSInteger>(0, m_pages - 1));
}

CGSize UIPageControl::sizeForNumberOfPages(NSInteger pages) const {
    constexpr CGFloat dot = 7, gap = 9;
    return CGSizeMake(pages > 0 ? CGFloat(pages) * (dot + gap) - gap : 0, 37);
}

void UIPageControl::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    bool inside = isTracking() && isTouchInside();
    UIControl::touchesEndedWithEvent(touches, event);
    if (!inside || touches.empty())
        return;
    CGFloat x = touches.front()->locationInView(Ref<UIView>(this)).x;
    NSInteger before = m_current;
    setCurrentPage(m_current + (x < bounds().size.width / 2 ? -1 : 1));
    if (m_current != before)
        sendActionsForControlEvents(UIControlEventValueChanged);
}

TRIVELA_CLASS(UIPageControl, [](ClassBuilder<UIPageControl>& cls) {
    cls.method<&UIPageControl::numberOfPages>("numberOfPages");
    cls.method<&UIPageControl::setNumberOfPages>("setNumberOfPages:");
    cls.method<&UIPageControl::currentPage>("currentPage");
    cls.method<&UIPageControl::setCurrentPage>("setCurrentPage:");
    cls.method<&UIPageControl::hidesForSinglePage>("hidesForSinglePage");
    cls.method<&UIPageControl::setHidesForSinglePage>("setHidesForSinglePage:");
    cls.method<&UIPageControl::pageIndicatorTintColor>("pageIndicatorTintColor");
    cls.method<&UIPageControl::setPageIndicatorTintColor>("setPageIndicatorTintColor:");
    cls.method<&UIPageControl::currentPageIndicatorTintColor>("currentPageIndicatorTintColor");
    cls.method<&UIPageControl::setCurrentPageIndicatorTintColor>("setCurrentPageIndicatorTintColor:");
    cls.method<&UIPageControl::sizeForNumberOfPages>("sizeForNumberOfPages:");
});
