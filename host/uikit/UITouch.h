#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <vector>

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum UITouchPhase : NSInteger {
    UITouchPhaseBegan = 0,
    UITouchPhaseMoved = 1,
    UITouchPhaseStationary = 2,
    UITouchPhaseEnded = 3,
    UITouchPhaseCancelled = 4,
};

// One finger on the screen, from down to up. Locations are kept in its window's coordinates.
class UITouch : public NSObject {
    TRIVELA_OBJECT(UITouch, NSObject)
public:
    ~UITouch() override;

    NSInteger phase() const { return m_phase; }
    NSTimeInterval timestamp() const { return m_timestamp; }
    NSUInteger tapCount() const { return m_tapCount; }
    Ref<UIView> view() const;
    Ref<UIWindow> window() const;
    // nil gives the window's coordinates.
    CGPoint locationInView(Ref<UIView> view) const;
    std::vector<Ref<UIGestureRecognizer>> gestureRecognizers() const;

    // The event dispatcher moves the touch along.
    void begin(Ref<UIWindow> window, Ref<UIView> view, CGPoint windowPoint, NSTimeInterval time,
               NSUInteger taps);
    void moveTo(CGPoint windowPoint, NSTimeInterval time, NSInteger phase);
    void setGestureRecognizers(std::vector<Ref<UIGestureRecognizer>> recognizers);
    CGPoint windowLocation() const { return m_location; }

private:
    NSInteger m_phase = UITouchPhaseBegan;
    NSTimeInterval m_timestamp = 0;
    NSUInteger m_tapCount = 1;
    Weak<UIWindow> m_window;
    Ref<UIView> m_view;
    CGPoint m_location;
    CGPoint m_previousLocation;
    std::vector<Ref<UIGestureRecognizer>> m_gestureRecognizers;
};

using UITouchSet = std::vector<Ref<UITouch>>;

// The touches of one moment, handed to responders and recognisers.
class UIEvent : public NSObject {
    TRIVELA_OBJECT(UIEvent, NSObject)
public:
    static Ref<UIEvent> withTouches(UITouchSet touches, NSTimeInterval timestamp);
    NSTimeInterval timestamp() const { return m_timestamp; }
    NSInteger type() const { return 0; }

private:
    UITouchSet m_touches;
    NSTimeInterval m_timestamp = 0;
};
