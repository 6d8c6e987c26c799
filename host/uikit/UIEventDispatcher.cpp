/*
 * Turns screen points into the phases of a single touch and hands them first to gesture
 * recognisers, then to the touched view. touchDown() fixes the window, view and recognisers for
 * the whole gesture, and later phases reuse them until finish() drops them. The gesture
 * environment can call back in the middle to cancel the view's share, after which only recognisers
 * hear of the touch. Moves, ups and cancels without a touch in progress do nothing.
 */
#include "host/uikit/UIEventDispatcher.h"

#include "host/foundation/RunLoop.h"
#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIGestureEnvironment.h"
#include "host/uikit/UITapGestureRecognizer.h"

#include <cmath>

namespace {

// A touch this soon after the last one, and this near it, counts as its next tap.
constexpr NSTimeInterval multipleTapInterval = UITapGestureRecognizer::maximumIntervalBetweenTaps;
// In screen points and inclusive: a tap 27 across and 36 down from the last is exactly 45 away and
// still counts.
constexpr CGFloat multipleTapDistance = 45;

} // namespace

UIEventDispatcher& UIEventDispatcher::shared() {
    static NeverDestroyed<UIEventDispatcher> dispatcher;
    return dispatcher;
}

CGPoint UIEventDispatcher::windowPoint(CGPoint screenPoint) const {
    return m_window ? m_window->convertPointFromScreen(screenPoint) : screenPoint;
}

// Collects from the touched view outwards, so inner recognisers come first and receive each phase
// first. A finished recogniser may still be held by an undecided earlier gesture, so it is passed
// over. A delegate that does not implement the question lets the touch through.
std::vector<Ref<UIGestureRecognizer>> UIEventDispatcher::recognizersFor(const Ref<UIView>& view,
                                                                        const Ref<UITouch>& touch) const {
    std::vector<Ref<UIGestureRecognizer>> found;
    for (Ref<UIView> v = view; v; v = v->superview()) {
        for (const Ref<UIGestureRecognizer>& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled() || recognizer->isFinished())
                continue;
            id delegate = recognizer->delegate();
            SEL ask = "gestureRecognizer:shouldReceiveTouch:";
            if (delegate && delegate->respondsToSelector(ask) &&
                !send<BOOL>(delegate, ask, id(recognizer), id(touch)))
                continue;
            found.push_back(recognizer);
        }
    }
    return found;
}

void UIEventDispatcher::touchDown(CGPoint screenPoint) {
    // There is only one finger, so a second down first cancels the touch in progress.
    if (m_touch)
        touchCancel();
    NSTimeInterval now = RunLoop::main().now();
    // Hit-testing takes an event, but the touch cannot exist until a view is found, so this one is
    // empty and is replaced below.
    m_event = UIEvent::withTouches({}, now);
    Ref<UIWindow> window;
    Ref<UIView> view = UIWindow::hitTestScreenPoint(screenPoint, m_event, &window);
    if (!view)
        return;
    // A last up time of -1 means there is no tap to follow. Otherwise both the pause since the
    // last up and the distance must be within limits: a third quick tap nearby gets count 3, a
    // distant one starts again at 1.
    bool nextTap =
        m_lastUpTime >= 0 && now - m_lastUpTime <= multipleTapInterval &&
        std::hypot(screenPoint.x - m_lastUpPoint.x, screenPoint.y - m_lastUpPoint.y) <= multipleTapDistance;
    // Set before windowPoint() is called below, which returns the screen point unconverted while
    // there is no window.
    m_window = window;
    m_view = view;
    m_touch = alloc<UITouch>();
    m_touch->begin(window, view, windowPoint(screenPoint), now, nextTap ? m_lastTapCount + 1 : 1);
    m_event = UIEvent::withTouches({m_touch}, now);
    m_recognizers = recognizersFor(view, m_touch);
    m_touch->setGestureRecognizers(m_recognizers);
    m_viewTracking = true;

    UIGestureEnvironment& environment = UIGestureEnvironment::shared();
    // Recognisers must join before they see the touch: the environment commits a request from one
    // it does not hold without weighing it against the others.
    environment.add(m_recognizers);
    environment.setTouchesActive(true);
    environment.setCancelTouchesHandler([this] { cancelViewTouches(); });
    deliverToRecognizers(UITouchPhaseBegan);
    deliverToView("touchesBegan:withEvent:");
}

void UIEventDispatcher::touchMove(CGPoint screenPoint) {
    if (!m_touch)
        return;
    m_touch->moveTo(windowPoint(screenPoint), RunLoop::main().now(), UITouchPhaseMoved);
    m_event = UIEvent::withTouches({m_touch}, m_touch->timestamp());
    deliverToRecognizers(UITouchPhaseMoved);
    deliverToView("touchesMoved:withEvent:");
}

void UIEventDispatcher::touchUp(CGPoint screenPoint) {
    if (!m_touch)
        return;
    m_touch->moveTo(windowPoint(screenPoint), RunLoop::main().now(), UITouchPhaseEnded);
    m_event = UIEvent::withTouches({m_touch}, m_touch->timestamp());
    // Recognisers decide first, so that one recognising at the touch's end cancels it in the view.
    deliverToRecognizers(UITouchPhaseEnded);
    deliverToView("touchesEnded:withEvent:");
    // Remembered for the next touchDown(), and read before finish() drops the touch.
    m_lastUpTime = m_touch->timestamp();
    m_lastUpPoint = screenPoint;
    m_lastTapCount = m_touch->tapCount();
    finish();
}

void UIEventDispatcher::touchCancel() {
    if (!m_touch)
        return;
    // A cancel brings no new point, so the touch stays where it is and only its time and phase
    // change.
    m_touch->moveTo(m_touch->windowLocation(), RunLoop::main().now(), UITouchPhaseCancelled);
    deliverToRecognizers(UITouchPhaseCancelled);
    deliverToView("touchesCancelled:withEvent:");
    // A cancelled touch is no tap, so the next one counts from 1.
    m_lastUpTime = -1;
    finish();
}

void UIEventDispatcher::deliverToRecognizers(NSInteger phase) {
    UITouchSet touches{m_touch};
    // Walks a copy, because an action sent during delivery could reach finish(), which clears the
    // member list.
    for (const Ref<UIGestureRecognizer>& recognizer : std::vector<Ref<UIGestureRecognizer>>(m_recognizers)) {
        if (recognizer->isFinished())
            continue;
        switch (phase) {
        case UITouchPhaseBegan:
            recognizer->touchesBeganWithEvent(touches, m_event);
            break;
        case UITouchPhaseMoved:
            recognizer->touchesMovedWithEvent(touches, m_event);
            break;
        case UITouchPhaseEnded:
            recognizer->touchesEndedWithEvent(touches, m_event);
            break;
        default:
            recognizer->touchesCancelledWithEvent(touches, m_event);
            break;
        }
    }
}

void UIEventDispatcher::deliverToView(SEL selector) {
    if (!m_viewTracking || !m_view)
        return;
    send<void>(id(m_view), selector, UITouchSet{m_touch}, m_event);
}

void UIEventDispatcher::cancelViewTouches() {
    if (!m_viewTracking || !m_view)
        return;
    // Cleared before sending, so the view is cancelled at most once and deliverToView() stays
    // silent for the rest of the touch.
    m_viewTracking = false;
    send<void>(id(m_view), "touchesCancelled:withEvent:", UITouchSet{m_touch}, m_event);
}

void UIEventDispatcher::finish() {
    UIGestureEnvironment& environment = UIGestureEnvironment::shared();
    // Removed before touchesFinished(), which may let a waiting recogniser through: the view's
    // touch is already over and must not be cancelled then.
    environment.setCancelTouchesHandler(nullptr);
    environment.touchesFinished();
    m_touch = nullptr;
    m_view = nullptr;
    m_window = nullptr;
    m_recognizers.clear();
    m_viewTracking = false;
}

void UIEventDispatcher::tap(CGPoint screenPoint) {
    touchDown(screenPoint);
    touchUp(screenPoint);
    RunLoop::main().runPending();
}

void UIEventDispatcher::press(CGPoint screenPoint, NSTimeInterval seconds) {
    touchDown(screenPoint);
    // The clock runs while the finger is down, so timed work that falls due in the hold happens
    // before the up.
    RunLoop::main().runFor(std::max(0.0, seconds));
    touchUp(screenPoint);
    RunLoop::main().runPending();
}

void UIEventDispatcher::drag(CGPoint from, CGPoint to, NSTimeInterval seconds, int steps) {
    steps = std::max(1, steps);
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move. From x 0 to 100 in 1 second with 10 steps, the finger
        // waits 0.1 seconds and moves 10 points each time, and f reaches 1 on the last step.
        RunLoop::main().runFor(std::max(0.0, seconds) / steps);
        CGFloat f = CGFloat(i) / steps;
        touchMove(CGPointMake(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
    }
    touchUp(to);
    RunLoop::main().runPending();
}
