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

    void setNumberOfPages(NSInteger pages);
    // Kept within the pages.
    NSInteger currentPage() const { return m_current; }
    void setCurrentPage(NSInteger page);
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    NSInteger m_pages = 0;
    NSInteger m_current = 0;
};
