#include "host/uikit/UITouch.h"

#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIWindow.h"

UITouch::~UITouch() = default;

Ref<UIView> UITouch::view() const {
    return m_view;
}

Ref<UIWindow> UITouch::window() const {
    return m_window.lock();
}

CGPoint UITouch::locationInView(Ref<UIView> view) const {
    Ref<UIWindow> window = m_window.lock();
    if (!view || !window)
        return m_location;
    return view->convertPointFromView(m_location, window);
}

std::vector<Ref<UIGestureRecognizer>> UITouch::gestureRecognizers() const {
    return m_gestureRecognizers;
}

void UITouch::begin(Ref<UIWindow> window, Ref<UIView> view, CGPoint windowPoint, NSTimeInterval time,
                    NSUInteger taps) {
    m_window = window;
    m_view = std::move(view);
    m_location = m_previousLocation = windowPoint;
    m_timestamp = time;
    m_tapCount = taps;
    m_phase = UITouchPhaseBegan;
}

void UITouch::moveTo(CGPoint windowPoint, NSTimeInterval time, NSInteger phase) {
    m_previousLocation = m_location;
    m_location = windowPoint;
    m_timestamp = time;
    m_phase = phase;
}

void UITouch::setGestureRecognizers(std::vector<Ref<UIGestureRecognizer>> recognizers) {
    m_gestureRecognizers = std::move(recognizers);
}

Ref<UIEvent> UIEvent::withTouches(UITouchSet touches, NSTimeInterval timestamp) {
    Ref<UIEvent> event = alloc<UIEvent>();
    event->m_touches = std::move(touches);
    event->m_timestamp = timestamp;
    return event;
}

TRIVELA_CLASS(UITouch, [](ClassBuilder<UITouch>& cls) {
    cls.method<&UITouch::phase>("phase");
    cls.method<&UITouch::timestamp>("timestamp");
    cls.method<&UITouch::tapCount>("tapCount");
    cls.method<&UITouch::view>("view");
    cls.method<&UITouch::window>("window");
    cls.method<&UITouch::locationInView>("locationInView:");
    cls.method<&UITouch::gestureRecognizers>("gestureRecognizers");
});

TRIVELA_CLASS(UIEvent, [](ClassBuilder<UIEvent>& cls) {
    cls.method<&UIEvent::timestamp>("timestamp");
    cls.method<&UIEvent::type>("type");
});
