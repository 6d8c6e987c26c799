#pragma once

#include "host/quartzcore/CALayer.h"
#include "host/uikit/UIColor.h"
#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIResponder.h"

#include <functional>
#include <vector>

class UIWindow;
class UIViewController;

enum UIViewContentMode : NSInteger {
    UIViewContentModeScaleToFill = 0,
    UIViewContentModeScaleAspectFit = 1,
    UIViewContentModeScaleAspectFill = 2,
    UIViewContentModeRedraw = 3,
    UIViewContentModeCenter = 4,
    UIViewContentModeTop = 5,
    UIViewContentModeBottom = 6,
    UIViewContentModeLeft = 7,
    UIViewContentModeRight = 8,
    UIViewContentModeTopLeft = 9,
    UIViewContentModeTopRight = 10,
    UIViewContentModeBottomLeft = 11,
    UIViewContentModeBottomRight = 12,
};

enum UIViewAutoresizing : NSUInteger {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum UIViewAnimationOptions : NSUInteger {
    UIViewAnimationOptionLayoutSubviews = 1 << 0,
    UIViewAnimationOptionAllowUserInteraction = 1 << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1 << 2,
    UIViewAnimationOptionRepeat = 1 << 3,
    UIViewAnimationOptionAutoreverse = 1 << 4,
    UIViewAnimationOptionOverrideInheritedDuration = 1 << 5,
    UIViewAnimationOptionOverrideInheritedCurve = 1 << 6,
    UIViewAnimationOptionCurveEaseInOut = 0 << 16,
    UIViewAnimationOptionCurveEaseIn = 1 << 16,
    UIViewAnimationOptionCurveEaseOut = 2 << 16,
    UIViewAnimationOptionCurveLinear = 3 << 16,
};

using UIViewAnimations = std::function<void()>;
using UIViewCompletion = std::function<void(BOOL)>;

// A view: a rectangle in its superview, backed by a layer that holds its geometry, alpha and colour.
// Changes made inside an animation block are recorded as animations of the layer's key paths.
class UIView : public UIResponder {
    TRIVELA_OBJECT(UIView, UIResponder)
public:
    virtual UIView* initWithFrame(CGRect frame);
    UIView* init() { return initWithFrame(CGRectZero); }

    // The class of the layer made for each view of this class.
    virtual Class* layerClass() const;
    Ref<CALayer> layer() const;

    // Geometry. The frame is in the superview's coordinates; with a transform it is the bounding box.
    CGRect frame() const;
    virtual void setFrame(CGRect frame);
    CGRect bounds() const;
    virtual void setBounds(CGRect bounds);
    CGPoint center() const;
    virtual void setCenter(CGPoint center);
    CGAffineTransform transform() const;
    virtual void setTransform(CGAffineTransform transform);

    // Kept within [0, 1].
    CGFloat alpha() const;
    virtual void setAlpha(CGFloat alpha);
    BOOL isHidden() const;
    virtual void setHidden(BOOL hidden);
    Ref<UIColor> backgroundColor() const { return m_backgroundColor; }
    virtual void setBackgroundColor(Ref<UIColor> color);
    // Inherited from the superview when not set; UIKit's blue at the root.
    Ref<UIColor> tintColor() const;
    void setTintColor(Ref<UIColor> color);
    Ref<UIColor> ownTintColor() const { return m_tintColor; }
    void setClipsToBounds(BOOL clips);
    NSInteger contentMode() const { return m_contentMode; }
    void setContentMode(NSInteger mode) { m_contentMode = mode; }
    void setAutoresizingMask(NSUInteger mask) { m_autoresizingMask = mask; }

    NSInteger tag() const { return m_tag; }
    void setTag(NSInteger tag) { m_tag = tag; }
    // Depth-first, the receiver first.
    Ref<UIView> viewWithTag(NSInteger tag) const;

    BOOL isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    // A runtime method that host code sends, so that hooks see every call.
    virtual void setUserInteractionEnabled(BOOL enabled);

    // The hierarchy. Subviews are in back-to-front order; adding a view takes it from its old superview.
    Ref<UIView> superview() const { return m_superview.lock(); }
    const std::vector<Ref<UIView>>& subviews() const { return m_subviews; }
    Ref<UIWindow> window() const;
    void addSubview(Ref<UIView> view);
    void insertSubviewAtIndex(Ref<UIView> view, NSInteger index);
    void insertSubviewBelowSubview(Ref<UIView> view, Ref<UIView> sibling);
    void bringSubviewToFront(Ref<UIView> view);
    void exchangeSubviewAtIndexWithSubviewAtIndex(NSInteger first, NSInteger second);
    void removeFromSuperview();

    // Notifications of hierarchy changes, for subclasses.
    virtual void willMoveToSuperview(Ref<UIView> superview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(Ref<UIWindow> window);
    virtual void didMoveToWindow();
    virtual void didAddSubview(Ref<UIView> subview);
    virtual void willRemoveSubview(Ref<UIView> subview);

    // Layout runs on the next turn of the run loop after setNeedsLayout, or at once in layoutIfNeeded.
    virtual void layoutSubviews();
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual CGSize sizeThatFits(CGSize size) const;
    virtual void sizeToFit();

    // Gesture recognisers, in the order added.
    const std::vector<Ref<UIGestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }
    void addGestureRecognizer(Ref<UIGestureRecognizer> recognizer);
    void removeGestureRecognizer(Ref<UIGestureRecognizer> recognizer);
    void setGestureRecognizers(std::vector<Ref<UIGestureRecognizer>> recognizers);
    virtual BOOL gestureRecognizerShouldBegin(Ref<UIGestureRecognizer> recognizer);

    // Hit-testing: hidden views, views with alpha below 0.01, views that take no touches, and points
    // outside the bounds are passed over; subviews are tried front to back. A view that an animation block
    // is animating (without allowing user interaction) is not itself hit while it runs.
    virtual Ref<UIView> hitTestWithEvent(CGPoint point, Ref<UIEvent> event);
    virtual BOOL pointInsideWithEvent(CGPoint point, Ref<UIEvent> event);
    // Converting between views: nil stands for the window.
    CGPoint convertPointToView(CGPoint point, Ref<UIView> view) const;
    CGPoint convertPointFromView(CGPoint point, Ref<UIView> view) const;
    CGRect convertRectToView(CGRect rect, Ref<UIView> view) const;
    // This view's coordinates to the screen's, through every transform on the way.
    CGAffineTransform transformToScreen() const;

    Ref<UIResponder> nextResponder() const override;
    void setViewController(UIViewController* controller);

    // Block animations. Each property set inside the block becomes an animation of its layer under the
    // key path's name; the completion runs once all of them stopped, with YES when all finished.
    static void animateWithDurationAnimations(NSTimeInterval duration, UIViewAnimations animations);
    static void animateWithDurationAnimationsCompletion(NSTimeInterval duration, UIViewAnimations animations,
                                                        UIViewCompletion completion);
    static void animateWithDurationDelayOptionsAnimationsCompletion(NSTimeInterval duration,
                                                                    NSTimeInterval delay, NSUInteger options,
                                                                    UIViewAnimations animations,
                                                                    UIViewCompletion completion);
    static void
    animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
        NSTimeInterval duration, NSTimeInterval delay, CGFloat damping, CGFloat velocity, NSUInteger options,
        UIViewAnimations animations, UIViewCompletion completion);
    static void performWithoutAnimation(UIViewAnimations actions);

protected:
    // Sets a layer key path as a property of this view: animated inside an animation block; otherwise it
    // ends the view animation of that key path.
    void changeLayerValue(const std::string& keyPath, const CAValue& value);
    // Bounds-size changes resize the subviews by their autoresizing masks and ask for layout.
    virtual void boundsSizeDidChange(CGSize oldSize);

private:
    void insertSubviewAt(Ref<UIView> view, std::size_t index);
    void placeLayerOf(UIView* view, std::size_t index);
    void detachSubview(UIView* view);
    void autoresize(CGSize oldSuperSize, CGSize newSuperSize);
    void notifyWindowChange(Ref<UIWindow> oldWindow, Ref<UIWindow> newWindow, bool before);
    void setGeometry(CGRect bounds, CGPoint position);

    mutable Ref<CALayer> m_layer;
    std::vector<Ref<UIView>> m_subviews;
    Weak<UIView> m_superview;
    Weak<UIViewController> m_viewController;
    NSInteger m_tag = 0;
    BOOL m_userInteractionEnabled = YES;
    BOOL m_needsLayout = NO;
    NSUInteger m_autoresizingMask = UIViewAutoresizingNone;
    NSInteger m_contentMode = UIViewContentModeScaleToFill;
    Ref<UIColor> m_backgroundColor;
    Ref<UIColor> m_tintColor;
    std::vector<Ref<UIGestureRecognizer>> m_gestureRecognizers;
};
