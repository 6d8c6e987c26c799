#pragma once

#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIWindow.h"

// Where touches enter the device: one finger, in screen points, at the run loop's current time. A touch
// goes down on the view that hit-testing finds through the windows, reaches the gesture recognisers of
// that view and its superviews, and then the view itself, unless a recogniser cancelled it.
class UIEventDispatcher {
public:
    static UIEventDispatcher& shared();

    void touchDown(CGPoint screenPoint);
    void touchMove(CGPoint screenPoint);
    void touchUp(CGPoint screenPoint);
    void touchCancel();

    // Whole gestures on the virtual clock: a tap goes down and up at once; a press is held for its
    // duration; a drag moves in even steps over its duration and goes up where it ends. Each runs the
    // events that are due afterwards.
    void tap(CGPoint screenPoint);
    void press(CGPoint screenPoint, NSTimeInterval seconds);
    void drag(CGPoint from, CGPoint to, NSTimeInterval seconds, int steps = 10);

private:
    std::vector<Ref<UIGestureRecognizer>> recognizersFor(const Ref<UIView>& view,
                                                         const Ref<UITouch>& touch) const;
    void deliverToRecognizers(NSInteger phase);
    void deliverToView(SEL selector);
    void cancelViewTouches();
    void finish();
    CGPoint windowPoint(CGPoint screenPoint) const;

    Ref<UITouch> m_touch;
    Ref<UIEvent> m_event;
    Ref<UIView> m_view;
    Ref<UIWindow> m_window;
    std::vector<Ref<UIGestureRecognizer>> m_recognizers;
    bool m_viewTracking = false;
    NSTimeInterval m_lastUpTime = -1;
    CGPoint m_lastUpPoint;
    NSUInteger m_lastTapCount = 0;
};
