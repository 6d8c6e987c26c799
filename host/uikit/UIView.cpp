#include "host/uikit/UIView.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIViewAnimationGroup.h"
#include "host/uikit/UIViewController.h"
#include "host/uikit/UIWindow.h"

#include <algorithm>

namespace {

// Views that asked for layout, laid out together on the next turn of the run loop.
struct LayoutQueue {
    std::vector<Weak<UIView>> views;
    bool scheduled = false;
};

LayoutQueue& layoutQueue() {
    static NeverDestroyed<LayoutQueue> queue;
    return queue;
}

void runLayoutPass() {
    LayoutQueue& queue = layoutQueue();
    queue.scheduled = false;
    std::vector<Weak<UIView>> views = std::move(queue.views);
    queue.views.clear();
    for (const Weak<UIView>& weak : views)
        if (Ref<UIView> view = weak.lock())
            view->layoutIfNeeded();
}

// How a length changes when its superview's changes by delta, shared among the flexible parts of one axis
// in proportion to their sizes, as UIKit does.
struct AxisResize {
    CGFloat leading, size;
};

AxisResize resizeAxis(CGFloat leading, CGFloat size, CGFloat trailing, CGFloat delta, bool flexLeading,
                      bool flexSize, bool flexTrailing) {
    CGFloat flexible = (flexLeading ? leading : 0) + (flexSize ? size : 0) + (flexTrailing ? trailing : 0);
    int count = int(flexLeading) + int(flexSize) + int(flexTrailing);
    if (count == 0)
        return {leading, size};
    auto share = [&](bool flex, CGFloat part) -> CGFloat {
        if (!flex)
            return 0;
        return flexible > 0 ? delta * part / flexible : delta / count;
    };
    return {leading + share(flexLeading, leading), size + share(flexSize, size)};
}

} // namespace

UIView* UIView::initWithFrame(CGRect frame) {
    layer()->setFrame(frame);
    return this;
}

Class* UIView::layerClass() const {
    return CALayer::staticClass();
}

Ref<CALayer> UIView::layer() const {
    if (!m_layer) {
        m_layer = cast<CALayer>(layerClass()->createInstance());
        m_layer->setDelegate(const_cast<UIView*>(this));
    }
    return m_layer;
}

CGRect UIView::frame() const {
    return layer()->frame();
}

void UIView::setFrame(CGRect frame) {
    CALayer::Geometry geometry = layer()->geometryForFrame(frame);
    setGeometry(geometry.bounds, geometry.position);
}

CGRect UIView::bounds() const {
    return layer()->bounds();
}

void UIView::setBounds(CGRect bounds) {
    setGeometry(CGRectStandardize(bounds), layer()->position());
}

CGPoint UIView::center() const {
    return layer()->position();
}

void UIView::setCenter(CGPoint center) {
    changeLayerValue("position", center);
}

void UIView::setGeometry(CGRect bounds, CGPoint position) {
    CGSize oldSize = layer()->bounds().size;
    changeLayerValue("position", position);
    changeLayerValue("bounds", bounds);
    if (bounds.size != oldSize)
        boundsSizeDidChange(oldSize);
}

CGAffineTransform UIView::transform() const {
    return layer()->transform();
}

void UIView::setTransform(CGAffineTransform transform) {
    changeLayerValue("transform", transform);
}

CGFloat UIView::alpha() const {
    return layer()->opacity();
}

void UIView::setAlpha(CGFloat alpha) {
    // Made once: a fading view changes its alpha at every tick of the fade.
    static const std::string keyPath = "opacity";
    changeLayerValue(keyPath, std::clamp(alpha, 0.0, 1.0));
}

BOOL UIView::isHidden() const {
    return layer()->isHidden();
}

void UIView::setHidden(BOOL hidden) {
    layer()->setHidden(hidden);
}

void UIView::setBackgroundColor(Ref<UIColor> color) {
    m_backgroundColor = color;
    changeLayerValue("backgroundColor", color ? color->CGColor() : CGColorRef());
}

Ref<UIColor> UIView::tintColor() const {
    for (const UIView* view = this; view; view = view->m_superview.get())
        if (view->m_tintColor)
            return view->m_tintColor;
    return UIColor::colorWithRedGreenBlueAlpha(0, 122.0 / 255.0, 1, 1);
}

void UIView::setTintColor(Ref<UIColor> color) {
    m_tintColor = std::move(color);
}

void UIView::setClipsToBounds(BOOL clips) {
    layer()->setMasksToBounds(clips);
}

void UIView::changeLayerValue(const std::string& keyPath, const CAValue& value) {
    CALayer& layer = *this->layer();
    if (UIViewAnimationGroup* group = UIViewAnimationGroup::current()) {
        CAValue from = group->beginsFromCurrentState()
                           ? layer.presentationValueForKeyPath(keyPath, CACurrentMediaTime())
                           : layer.valueForKeyPath(keyPath);
        group->record(layer, keyPath, from, value);
    } else {
        UIViewAnimationGroup::endViewAnimation(layer, keyPath);
    }
    layer.setValueForKeyPath(value, keyPath);
}

void UIView::boundsSizeDidChange(CGSize oldSize) {
    CGSize newSize = bounds().size;
    for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(m_subviews))
        subview->autoresize(oldSize, newSize);
    setNeedsLayout();
}

void UIView::autoresize(CGSize oldSuperSize, CGSize newSuperSize) {
    if (m_autoresizingMask == UIViewAutoresizingNone)
        return;
    CGRect f = frame();
    NSUInteger mask = m_autoresizingMask;
    AxisResize x =
        resizeAxis(f.origin.x, f.size.width, oldSuperSize.width - CGRectGetMaxX(f),
                   newSuperSize.width - oldSuperSize.width, mask & UIViewAutoresizingFlexibleLeftMargin,
                   mask & UIViewAutoresizingFlexibleWidth, mask & UIViewAutoresizingFlexibleRightMargin);
    AxisResize y =
        resizeAxis(f.origin.y, f.size.height, oldSuperSize.height - CGRectGetMaxY(f),
                   newSuperSize.height - oldSuperSize.height, mask & UIViewAutoresizingFlexibleTopMargin,
                   mask & UIViewAutoresizingFlexibleHeight, mask & UIViewAutoresizingFlexibleBottomMargin);
    setFrame(CGRectMake(x.leading, y.leading, x.size, y.size));
}

Ref<UIView> UIView::viewWithTag(NSInteger tag) const {
    if (m_tag == tag)
        return Ref<UIView>(const_cast<UIView*>(this));
    for (const Ref<UIView>& subview : m_subviews)
        if (Ref<UIView> found = subview->viewWithTag(tag))
            return found;
    return nullptr;
}

void UIView::setUserInteractionEnabled(BOOL enabled) {
    m_userInteractionEnabled = enabled;
}

Ref<UIWindow> UIView::window() const {
    const UIView* view = this;
    while (view->m_superview.get())
        view = view->m_superview.get();
    return Ref<UIWindow>(cast<UIWindow>(const_cast<UIView*>(view)));
}

void UIView::addSubview(Ref<UIView> view) {
    if (!view || view.get() == this)
        return;
    insertSubviewAt(view, m_subviews.size());
}

void UIView::insertSubviewAtIndex(Ref<UIView> view, NSInteger index) {
    if (!view || view.get() == this)
        return;
    insertSubviewAt(view, std::size_t(std::max<NSInteger>(0, index)));
}

void UIView::insertSubviewBelowSubview(Ref<UIView> view, Ref<UIView> sibling) {
    if (!view || view == sibling || view.get() == this)
        return;
    detachSubview(view.get());
    auto found = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    insertSubviewAt(view,
                    found == m_subviews.end() ? m_subviews.size() : std::size_t(found - m_subviews.begin()));
}

void UIView::insertSubviewAt(Ref<UIView> view, std::size_t index) {
    Ref<UIView> oldSuperview = view->superview();
    Ref<UIWindow> oldWindow = view->window();
    Ref<UIWindow> newWindow = window();
    bool moving = oldSuperview.get() != this;
    if (moving) {
        view->willMoveToSuperview(Ref<UIView>(this));
        if (oldWindow != newWindow)
            view->notifyWindowChange(oldWindow, newWindow, true);
    }
    if (oldSuperview)
        oldSuperview->detachSubview(view.get());
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->m_superview = this;
    placeLayerOf(view.get(), index);
    if (!moving)
        return;
    view->didMoveToSuperview();
    if (oldWindow != newWindow)
        view->notifyWindowChange(oldWindow, newWindow, false);
    didAddSubview(view);
}

// The subview's layer goes just above the layer of the subview below it, so that layers added directly
// keep their places among the subviews' layers. A subview added on top goes above every layer, as
// addSublayer: puts it; the bottom one goes just below the subview above it.
void UIView::placeLayerOf(UIView* view, std::size_t index) {
    CALayer& own = *layer();
    if (index + 1 == m_subviews.size())
        return own.addSublayer(view->layer());
    if (index == 0)
        return own.insertSublayerBelow(view->layer(), m_subviews[1]->layer());
    own.insertSublayerAbove(view->layer(), m_subviews[index - 1]->layer());
}

void UIView::detachSubview(UIView* view) {
    auto found = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (found == m_subviews.end())
        return;
    Ref<UIView> keep(view);
    m_subviews.erase(found);
    view->m_superview = nullptr;
    view->layer()->removeFromSuperlayer();
}

void UIView::bringSubviewToFront(Ref<UIView> view) {
    if (!view || view->superview().get() != this)
        return;
    detachSubview(view.get());
    m_subviews.push_back(view);
    view->m_superview = this;
    placeLayerOf(view.get(), m_subviews.size() - 1);
}

void UIView::exchangeSubviewAtIndexWithSubviewAtIndex(NSInteger first, NSInteger second) {
    auto count = NSInteger(m_subviews.size());
    if (first < 0 || second < 0 || first >= count || second >= count || first == second)
        return;
    std::swap(m_subviews[std::size_t(first)], m_subviews[std::size_t(second)]);
    for (std::size_t i = 0; i < m_subviews.size(); ++i) {
        m_subviews[i]->layer()->removeFromSuperlayer();
        placeLayerOf(m_subviews[i].get(), i);
    }
}

void UIView::removeFromSuperview() {
    Ref<UIView> superview = this->superview();
    if (!superview)
        return;
    Ref<UIView> keep(this);
    Ref<UIWindow> oldWindow = window();
    superview->willRemoveSubview(keep);
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWindowChange(oldWindow, nullptr, true);
    superview->detachSubview(this);
    didMoveToSuperview();
    if (oldWindow)
        notifyWindowChange(oldWindow, nullptr, false);
}

void UIView::notifyWindowChange(Ref<UIWindow> oldWindow, Ref<UIWindow> newWindow, bool before) {
    (void)oldWindow;
    if (before)
        willMoveToWindow(newWindow);
    else
        didMoveToWindow();
    for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(m_subviews))
        subview->notifyWindowChange(oldWindow, newWindow, before);
}

void UIView::willMoveToSuperview(Ref<UIView>) {}
void UIView::didMoveToSuperview() {}
void UIView::willMoveToWindow(Ref<UIWindow>) {}
void UIView::didMoveToWindow() {}
void UIView::didAddSubview(Ref<UIView>) {}
void UIView::willRemoveSubview(Ref<UIView>) {}

void UIView::layoutSubviews() {}

void UIView::setNeedsLayout() {
    if (m_needsLayout)
        return;
    m_needsLayout = YES;
    LayoutQueue& queue = layoutQueue();
    queue.views.emplace_back(this);
    if (queue.scheduled)
        return;
    queue.scheduled = true;
    RunLoop::main().scheduleAfter(0, runLayoutPass);
}

void UIView::layoutIfNeeded() {
    if (m_needsLayout) {
        m_needsLayout = NO;
        send<void>(id(this), "layoutSubviews");
    }
    for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(m_subviews))
        subview->layoutIfNeeded();
}

CGSize UIView::sizeThatFits(CGSize) const {
    return bounds().size;
}

void UIView::sizeToFit() {
    CGRect f = frame();
    setFrame(CGRect{f.origin, sizeThatFits(f.size)});
}

void UIView::addGestureRecognizer(Ref<UIGestureRecognizer> recognizer) {
    if (!recognizer)
        return;
    if (Ref<UIView> previous = recognizer->view()) {
        if (previous.get() == this)
            return;
        previous->removeGestureRecognizer(recognizer);
    }
    m_gestureRecognizers.push_back(recognizer);
    recognizer->attachToView(this, {});
}

void UIView::removeGestureRecognizer(Ref<UIGestureRecognizer> recognizer) {
    auto found = std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer);
    if (found == m_gestureRecognizers.end())
        return;
    m_gestureRecognizers.erase(found);
    recognizer->attachToView(nullptr, {});
}

void UIView::setGestureRecognizers(std::vector<Ref<UIGestureRecognizer>> recognizers) {
    for (const Ref<UIGestureRecognizer>& recognizer :
         std::vector<Ref<UIGestureRecognizer>>(m_gestureRecognizers))
        removeGestureRecognizer(recognizer);
    for (const Ref<UIGestureRecognizer>& recognizer : recognizers)
        addGestureRecognizer(recognizer);
}

BOOL UIView::gestureRecognizerShouldBegin(Ref<UIGestureRecognizer>) {
    return YES;
}

Ref<UIView> UIView::hitTestWithEvent(CGPoint point, Ref<UIEvent> event) {
    if (isHidden() || !m_userInteractionEnabled || alpha() < 0.01)
        return nullptr;
    if (!pointInsideWithEvent(point, event))
        return nullptr;
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        Ref<UIView> subview = *it;
        CGPoint inSubview = subview->layer()->convertPointFromSuperlayer(point);
        if (Ref<UIView> hit = subview->hitTestWithEvent(inSubview, event))
            return hit;
    }
    // A view that a block animates takes no touches itself; the views inside it still do.
    if (UIViewAnimationGroup::blocksInteraction(*layer()))
        return nullptr;
    return Ref<UIView>(this);
}

BOOL UIView::pointInsideWithEvent(CGPoint point, Ref<UIEvent>) {
    return CGRectContainsPoint(bounds(), point);
}

CGAffineTransform UIView::transformToScreen() const {
    CGAffineTransform t = CGAffineTransformIdentity;
    for (const UIView* view = this; view; view = view->m_superview.get())
        t = CGAffineTransformConcat(t, view->layer()->transformToSuperlayer());
    return t;
}

namespace {

// Window coordinates of a view's window, or the screen when the view is in none.
CGAffineTransform windowToScreen(const UIView& view) {
    Ref<UIWindow> window = view.window();
    return window ? window->layer()->transformToSuperlayer() : CGAffineTransformIdentity;
}

} // namespace

CGPoint UIView::convertPointToView(CGPoint point, Ref<UIView> view) const {
    CGPoint screen = CGPointApplyAffineTransform(point, transformToScreen());
    if (!view)
        return CGPointApplyAffineTransform(screen, CGAffineTransformInvert(windowToScreen(*this)));
    return CGPointApplyAffineTransform(screen, CGAffineTransformInvert(view->transformToScreen()));
}

CGPoint UIView::convertPointFromView(CGPoint point, Ref<UIView> view) const {
    CGPoint screen = view ? CGPointApplyAffineTransform(point, view->transformToScreen())
                          : CGPointApplyAffineTransform(point, windowToScreen(*this));
    return CGPointApplyAffineTransform(screen, CGAffineTransformInvert(transformToScreen()));
}

CGRect UIView::convertRectToView(CGRect rect, Ref<UIView> view) const {
    CGAffineTransform t = transformToScreen();
    t = CGAffineTransformConcat(
        t, CGAffineTransformInvert(view ? view->transformToScreen() : windowToScreen(*this)));
    return CGRectApplyAffineTransform(rect, t);
}

Ref<UIResponder> UIView::nextResponder() const {
    if (Ref<UIViewController> controller = m_viewController.lock())
        return controller;
    return superview();
}

void UIView::setViewController(UIViewController* controller) {
    m_viewController = controller;
}

void UIView::animateWithDurationAnimations(NSTimeInterval duration, UIViewAnimations animations) {
    UIViewAnimationGroup::run(duration, 0, 0, animations, nullptr);
}

void UIView::animateWithDurationAnimationsCompletion(NSTimeInterval duration, UIViewAnimations animations,
                                                     UIViewCompletion completion) {
    UIViewAnimationGroup::run(duration, 0, 0, animations, std::move(completion));
}

void UIView::animateWithDurationDelayOptionsAnimationsCompletion(NSTimeInterval duration,
                                                                 NSTimeInterval delay, NSUInteger options,
                                                                 UIViewAnimations animations,
                                                                 UIViewCompletion completion) {
    UIViewAnimationGroup::run(duration, delay, options, animations, std::move(completion));
}

// Springs are paced as an ease-out of the same duration.
void UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
    NSTimeInterval duration, NSTimeInterval delay, CGFloat, CGFloat, NSUInteger options,
    UIViewAnimations animations, UIViewCompletion completion) {
    options = (options & ~NSUInteger(0xF << 16)) | UIViewAnimationOptionCurveEaseOut;
    UIViewAnimationGroup::run(duration, delay, options, animations, std::move(completion));
}

void UIView::performWithoutAnimation(UIViewAnimations actions) {
    UIViewAnimationGroup::runWithoutAnimation(actions);
}

TRIVELA_CLASS(UIView, [](ClassBuilder<UIView>& cls) {
    cls.method<&UIView::initWithFrame>("initWithFrame:");
    cls.method<&UIView::init>("init");
    cls.method<&UIView::layer>("layer");
    cls.method<&UIView::frame>("frame");
    cls.method<&UIView::setFrame>("setFrame:");
    cls.method<&UIView::bounds>("bounds");
    cls.method<&UIView::setBounds>("setBounds:");
    cls.method<&UIView::center>("center");
    cls.method<&UIView::setCenter>("setCenter:");
    cls.method<&UIView::transform>("transform");
    cls.method<&UIView::setTransform>("setTransform:");
    cls.method<&UIView::alpha>("alpha");
    cls.method<&UIView::setAlpha>("setAlpha:");
    cls.method<&UIView::isHidden>("isHidden");
    cls.method<&UIView::setHidden>("setHidden:");
    cls.method<&UIView::backgroundColor>("backgroundColor");
    cls.method<&UIView::setBackgroundColor>("setBackgroundColor:");
    cls.method<&UIView::tintColor>("tintColor");
    cls.method<&UIView::setTintColor>("setTintColor:");
    cls.method<&UIView::setClipsToBounds>("setClipsToBounds:");
    cls.method<&UIView::contentMode>("contentMode");
    cls.method<&UIView::setContentMode>("setContentMode:");
    cls.method<&UIView::setAutoresizingMask>("setAutoresizingMask:");
    cls.method<&UIView::tag>("tag");
    cls.method<&UIView::setTag>("setTag:");
    cls.method<&UIView::viewWithTag>("viewWithTag:");
    cls.method<&UIView::isUserInteractionEnabled>("isUserInteractionEnabled");
    cls.method<&UIView::setUserInteractionEnabled>("setUserInteractionEnabled:");
    cls.method<&UIView::superview>("superview");
    cls.method<&UIView::subviews>("subviews");
    cls.method<&UIView::window>("window");
    cls.method<&UIView::addSubview>("addSubview:");
    cls.method<&UIView::insertSubviewAtIndex>("insertSubview:atIndex:");
    cls.method<&UIView::insertSubviewBelowSubview>("insertSubview:belowSubview:");
    cls.method<&UIView::bringSubviewToFront>("bringSubviewToFront:");
    cls.method<&UIView::exchangeSubviewAtIndexWithSubviewAtIndex>(
        "exchangeSubviewAtIndex:withSubviewAtIndex:");
    cls.method<&UIView::removeFromSuperview>("removeFromSuperview");
    cls.method<&UIView::layoutSubviews>("layoutSubviews");
    cls.method<&UIView::setNeedsLayout>("setNeedsLayout");
    cls.method<&UIView::layoutIfNeeded>("layoutIfNeeded");
    cls.method<&UIView::sizeThatFits>("sizeThatFits:");
    cls.method<&UIView::sizeToFit>("sizeToFit");
    cls.method<&UIView::gestureRecognizers>("gestureRecognizers");
    cls.method<&UIView::addGestureRecognizer>("addGestureRecognizer:");
    cls.method<&UIView::removeGestureRecognizer>("removeGestureRecognizer:");
    cls.method<&UIView::setGestureRecognizers>("setGestureRecognizers:");
    cls.method<&UIView::gestureRecognizerShouldBegin>("gestureRecognizerShouldBegin:");
    cls.method<&UIView::hitTestWithEvent>("hitTest:withEvent:");
    cls.method<&UIView::pointInsideWithEvent>("pointInside:withEvent:");
    cls.method<&UIView::convertPointToView>("convertPoint:toView:");
    cls.method<&UIView::convertPointFromView>("convertPoint:fromView:");
    cls.method<&UIView::convertRectToView>("convertRect:toView:");
    cls.classMethod<&UIView::animateWithDurationAnimations>("animateWithDuration:animations:");
    cls.classMethod<&UIView::animateWithDurationAnimationsCompletion>(
        "animateWithDuration:animations:completion:");
    cls.classMethod<&UIView::animateWithDurationDelayOptionsAnimationsCompletion>(
        "animateWithDuration:delay:options:animations:completion:");
    cls.classMethod<
        &UIView::
            animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion>(
        "animateWithDuration:delay:usingSpringWithDamping:initialSpringVelocity:options:animations:"
        "completion:");
    cls.classMethod<&UIView::performWithoutAnimation>("performWithoutAnimation:");
});
