#pragma once

#include "host/uikit/UIControl.h"

// A row of page dots; a tap on either side of the current dot moves one page that way.
class UIPageControl : public UIControl {
    TRIVELA_OBJECT(UIPageControl, UIControl)
public:
    UIPageControl* initWithFrame(CGRect frame) override {
        UIControl::initWithFrame(frame);
        return this;
    }

    NSInteger numberOfPages() const { return m_pages; }
    void setNumberOfPages(NSInteger pages);
    // Kept within the pages.
    NSInteger currentPage() const { return m_current; }
    void setCurrentPage(NSInteger page);
    BOOL hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(BOOL hides) { m_hidesForSinglePage = hides; }
    Ref<UIColor> pageIndicatorTintColor() const { return m_indicatorTint; }
    void setPageIndicatorTintColor(Ref<UIColor> color) { m_indicatorTint = std::move(color); }
    Ref<UIColor> currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(Ref<UIColor> color) { m_currentTint = std::move(color); }
    // Seven-point dots nine points apart, in a bar 37 points high.
    CGSize sizeForNumberOfPages(NSInteger pages) const;

    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    NSInteger m_pages = 0;
    NSInteger m_current = 0;
    BOOL m_hidesForSinglePage = NO;
    Ref<UIColor> m_indicatorTint;
    Ref<UIColor> m_currentTint;
};
