#pragma once

#include "host/uikit/UIControl.h"
#include "host/uikit/UILabel.h"

#include <string>
#include <vector>

// A row of equal segments, at most one of them selected. A tap on a segment selects it and sends the
// value-changed actions; no selection is -1.
class UISegmentedControl : public UIControl {
    TRIVELA_OBJECT(UISegmentedControl, UIControl)
public:
    static constexpr NSInteger noSegment = -1;
    static constexpr CGFloat height = 29;

    UISegmentedControl* initWithItems(const std::vector<std::string>& titles);

    NSInteger numberOfSegments() const { return NSInteger(m_titles.size()); }
    std::string titleForSegmentAtIndex(NSInteger index) const;
    NSInteger selectedSegmentIndex() const { return m_selected; }
    // An index outside the segments clears the selection.
    void setSelectedSegmentIndex(NSInteger index);

    void layoutSubviews() override;
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    void updateColors();

    std::vector<std::string> m_titles;
    std::vector<Ref<UILabel>> m_labels;
    NSInteger m_selected = noSegment;
};
