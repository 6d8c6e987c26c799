/*
 * Shows one label per title and turns a tap into a selection. Titles and labels are built together
 * in the same order, so one index serves both. The colours are redone from m_selected at each
 * selection, and the frames from the bounds at each layout. Selecting by code changes the look
 * alone, while a tap also sends the actions.
 */
#include "host/uikit/UISegmentedControl.h"

#include "host/uikit/UITouch.h"

UISegmentedControl* UISegmentedControl::initWithItems(const std::vector<std::string>& titles) {
    // Three titles give a control of 180 by 29 points. The labels start with empty frames and get
    // their share of the width in layoutSubviews().
    UIControl::initWithFrame(CGRectMake(0, 0, 60 * CGFloat(titles.size()), height));
    m_titles = titles;
    layer()->setCornerRadius(4);
    layer()->setBorderWidth(1);
    layer()->setMasksToBounds(YES);
    for (const std::string& title : m_titles) {
        Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectZero);
        label->setText(title);
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextAlignment(1);
        label->layer()->setBorderWidth(0.5);
        addSubview(label);
        m_labels.push_back(label);
    }
    updateColors();
    return this;
}

std::string UISegmentedControl::titleForSegmentAtIndex(NSInteger index) const {
    return index >= 0 && index < numberOfSegments() ? m_titles[std::size_t(index)] : std::string();
}

void UISegmentedControl::setSelectedSegmentIndex(NSInteger index) {
    // noSegment matches no label's index, so updateColors() then paints them all as unselected.
    m_selected = index >= 0 && index < numberOfSegments() ? index : noSegment;
    updateColors();
}

void UISegmentedControl::updateColors() {
    Ref<UIColor> tint = tintColor();
    layer()->setBorderColor(tint->CGColor());
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const bool selected = NSInteger(i) == m_selected;
        m_labels[i]->setBackgroundColor(selected ? tint : UIColor::clearColor());
        m_labels[i]->setTextColor(selected ? UIColor::whiteColor() : tint);
        m_labels[i]->layer()->setBorderColor(tint->CGColor());
    }
}

void UISegmentedControl::layoutSubviews() {
    if (m_labels.empty())
        return;
    const CGFloat width = bounds().size.width / CGFloat(m_labels.size());
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setFrame(CGRectMake(width * CGFloat(i), 0, width, bounds().size.height));
}

void UISegmentedControl::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    // Read before the base class handles the end of the touch, which may change the tracking
    // state.
    const bool inside = isTracking() && isTouchInside();
    UIControl::touchesEndedWithEvent(touches, event);
    if (!inside || touches.empty() || m_labels.empty() || bounds().size.width <= 0)
        return;
    const CGFloat x = touches.front()->locationInView(Ref<UIView>(this)).x;
    // At 180 points wide with three segments, x = 130 falls in segment 2. The right edge, x = 180,
    // gives 3 and is refused below.
    const NSInteger index = NSInteger(x / (bounds().size.width / CGFloat(m_labels.size())));
    // Tapping the selected segment again sends no actions.
    if (index < 0 || index >= numberOfSegments() || index == m_selected)
        return;
    // Selected first, so that the actions' receivers read the new index.
    setSelectedSegmentIndex(index);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

TRIVELA_CLASS(UISegmentedControl, [](ClassBuilder<UISegmentedControl>& cls) {
    cls.method<&UISegmentedControl::initWithItems>("initWithItems:");
    cls.method<&UISegmentedControl::selectedSegmentIndex>("selectedSegmentIndex");
    cls.method<&UISegmentedControl::setSelectedSegmentIndex>("setSelectedSegmentIndex:");
    cls.method<&UISegmentedControl::numberOfSegments>("numberOfSegments");
});
