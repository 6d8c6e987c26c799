/*
 * Shows one page controller at a time and slides to another on request or after a pan.
 * setViewControllers and turn both end in show, which replaces the stored controller, places the
 * two views, animates them and refreshes the page control. handlePan only decides on a direction
 * once the gesture is over; turn then asks the data source for the neighbouring page and tells the
 * delegate before and after. The data source and the delegate are held weakly and asked through
 * selectors, so each message is preceded by a respondsToSelector check.
 */
#include "host/uikit/UIPageViewController.h"

#include "host/uikit/UIScreen.h"

#include <cmath>

UIPageViewController*
UIPageViewController::initWithTransitionStyleNavigationOrientationOptions(NSInteger style,
                                                                          NSInteger orientation, const id&) {
    m_style = style;
    m_orientation = orientation;
    return this;
}

void UIPageViewController::loadView() {
    Ref<UIView> container = alloc<UIView>()->initWithFrame(UIScreen::mainScreen()->bounds());
    // Pages start and finish a full page outside the container while turning, and clipping keeps
    // them from being drawn there.
    container->setClipsToBounds(YES);
    m_pan = alloc<UIPanGestureRecognizer>();
    // The selector must match the name registered for handlePan at the end of the file.
    m_pan->initWithTargetAction(id(this), "handlePan:");
    container->addGestureRecognizer(m_pan);
    // The view must be set before show, which asks for view() again.
    setView(container);
    if (!m_controllers.empty())
        show(m_controllers.front(), UIPageViewControllerNavigationDirectionForward, false, nullptr);
}

std::vector<Ref<UIGestureRecognizer>> UIPageViewController::gestureRecognizers() const {
    // The recognizer is made in loadView, so the list is empty before that.
    if (!m_pan)
        return {};
    return {m_pan};
}

// Only the first controller is used. An empty list or a null first entry changes nothing, and the
// completion is not called.
void UIPageViewController::setViewControllersDirectionAnimatedCompletion(
    const std::vector<Ref<UIViewController>>& controllers, NSInteger direction, BOOL animated,
    std::function<void(BOOL)> completion) {
    if (controllers.empty() || !controllers.front())
        return;
    if (!isViewLoaded()) {
        // The page is stored first because view() runs loadView, which shows the stored page
        // without animation. The completion can then be called straight away.
        m_controllers = {controllers.front()};
        view();
        if (completion)
            completion(YES);
        return;
    }
    show(controllers.front(), direction, animated, std::move(completion));
}

// The new page comes in from the side that the direction points to; the old one leaves by the other.
void UIPageViewController::show(const Ref<UIViewController>& controller, NSInteger direction, bool animated,
                                std::function<void(BOOL)> completion) {
    Ref<UIView> container = view();
    CGRect page = container->bounds();
    // The old page must be read before m_controllers is overwritten on the next line.
    Ref<UIViewController> previous = m_controllers.empty() ? nullptr : m_controllers.front();
    m_controllers = {controller};
    controller->setParentViewController(this);
    Ref<UIView> incoming = controller->view();
    bool horizontal = m_orientation == UIPageViewControllerNavigationOrientationHorizontal;
    // Forward brings the page in from the right or the bottom. On a 320-wide horizontal container
    // the new page starts at x = 320 and the old one leaves to -320; reverse swaps the signs.
    CGFloat sign = direction == UIPageViewControllerNavigationDirectionForward ? 1 : -1;
    CGRect start = horizontal ? CGRectOffset(page, sign * page.size.width, 0)
                              : CGRectOffset(page, 0, sign * page.size.height);
    CGRect leave = horizontal ? CGRectOffset(page, -sign * page.size.width, 0)
                              : CGRectOffset(page, 0, -sign * page.size.height);
    // With no page to replace there is nothing to slide against, so the first page is put in place
    // directly.
    incoming->setFrame(animated && previous ? start : page);
    // The page control has to stay above the pages, so new pages go in beneath it.
    if (m_pageControl)
        container->insertSubviewBelowSubview(incoming, m_pageControl);
    else
        container->addSubview(incoming);
    // Null when the same controller is shown again; otherwise its view would be slid away and
    // removed while it is the current page. viewIfLoaded avoids loading a view just to remove it.
    Ref<UIView> outgoing = previous && previous != controller ? previous->viewIfLoaded() : nullptr;
    // Captures by value, since it can run after show has returned; the references keep both pages
    // alive until then.
    auto done = [outgoing, previous, controller, completion](BOOL finished) {
        if (outgoing && outgoing->superview() && previous != controller)
            outgoing->removeFromSuperview();
        if (completion)
            completion(finished);
    };
    // A duration of 0 is used when there is no turn to animate, so both cases share the same
    // completion path. The animations closure captures locals by reference and is valid only while
    // show is running.
    UIView::animateWithDurationAnimationsCompletion(
        animated && previous ? turnDuration : 0,
        [&] {
            incoming->setFrame(page);
            if (outgoing)
                outgoing->setFrame(leave);
        },
        done);
    // Comes after m_controllers has changed, so a data source that works out its index from the
    // shown page sees the new one.
    updatePageControl();
}

// A page control appears only in the scroll style and only if the data source reports a page
// count. It is created once and afterwards only updated.
void UIPageViewController::updatePageControl() {
    id source = m_dataSource.lock();
    if (!source || m_style != UIPageViewControllerTransitionStyleScroll ||
        !source->respondsToSelector("presentationCountForPageViewController:"))
        return;
    Ref<UIView> container = view();
    if (!m_pageControl) {
        CGRect b = container->bounds();
        // A strip 37 high along the bottom edge: in a container 480 high it starts at 443. The
        // flexible top margin keeps it at the bottom when the container is resized.
        m_pageControl =
            alloc<UIPageControl>()->initWithFrame(CGRectMake(0, b.size.height - 37, b.size.width, 37));
        m_pageControl->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                           UIViewAutoresizingFlexibleTopMargin);
        container->addSubview(m_pageControl);
    }
    // The count has to be set before the index, because the page control clamps the index to the
    // count it knows.
    m_pageControl->setNumberOfPages(
        send<NSInteger>(source, "presentationCountForPageViewController:", id(this)));
    if (source->respondsToSelector("presentationIndexForPageViewController:"))
        m_pageControl->setCurrentPage(
            send<NSInteger>(source, "presentationIndexForPageViewController:", id(this)));
}

void UIPageViewController::handlePan(Ref<UIPanGestureRecognizer> pan) {
    // Pages do not follow the finger; the pan is judged as a whole when it ends.
    if (pan->state() != UIGestureRecognizerStateEnded)
        return;
    bool horizontal = m_orientation == UIPageViewControllerNavigationOrientationHorizontal;
    CGPoint moved = pan->translationInView(view());
    CGPoint speed = pan->velocityInView(view());
    CGFloat along = horizontal ? moved.x : moved.y;
    CGFloat velocity = horizontal ? speed.x : speed.y;
    // A turn takes a drag of more than 30% of this extent or a fast enough flick. On a 320-wide
    // page the distance is 96: a slow drag of -100 goes forward, one of -50 stays, and -50 at a
    // velocity of -400 goes forward. The forward test comes first and wins if distance and
    // velocity disagree.
    CGFloat extent = horizontal ? view()->bounds().size.width : view()->bounds().size.height;
    // A swipe towards the start of the page shows the next page; away from it, the previous one.
    if (along < -extent * 0.3 || velocity < -300)
        turn(UIPageViewControllerNavigationDirectionForward);
    else if (along > extent * 0.3 || velocity > 300)
        turn(UIPageViewControllerNavigationDirectionReverse);
}

void UIPageViewController::turn(NSInteger direction) {
    id source = m_dataSource.lock();
    if (!source || m_controllers.empty())
        return;
    SEL ask = direction == UIPageViewControllerNavigationDirectionForward
                  ? "pageViewController:viewControllerAfterViewController:"
                  : "pageViewController:viewControllerBeforeViewController:";
    if (!source->respondsToSelector(ask))
        return;
    Ref<UIViewController> next =
        cast<UIViewController>(send<id>(source, ask, id(this), id(m_controllers.front())));
    // No neighbour, as at either end of the pages, means no turn and no delegate messages.
    if (!next)
        return;
    // Copied before show replaces m_controllers, because the delegate is given the old pages when
    // the turn finishes.
    std::vector<Ref<UIViewController>> previous = m_controllers;
    id delegate = m_delegate.lock();
    SEL willTransition = "pageViewController:willTransitionToViewControllers:";
    if (delegate && delegate->respondsToSelector(willTransition))
        send<void>(delegate, willTransition, id(this), std::vector<Ref<UIViewController>>{next});
    // The completion must not keep this controller alive during the animation; if it has gone, the
    // delegate is not told.
    Weak<UIPageViewController> weak(this);
    show(next, direction, true, [weak, previous](BOOL finished) {
        Ref<UIPageViewController> self = weak.lock();
        if (!self)
            return;
        // Looked up again, since the delegate may have been replaced or released while the page
        // was turning.
        id delegate = self->delegate();
        SEL didFinish = "pageViewController:didFinishAnimating:previousViewControllers:transitionCompleted:";
        if (delegate && delegate->respondsToSelector(didFinish))
            send<void>(delegate, didFinish, id(self), finished, previous, YES);
    });
}

TRIVELA_CLASS(UIPageViewController, [](ClassBuilder<UIPageViewController>& cls) {
    cls.method<&UIPageViewController::initWithTransitionStyleNavigationOrientationOptions>(
        "initWithTransitionStyle:navigationOrientation:options:");
    cls.method<&UIPageViewController::navigationOrientation>("navigationOrientation");
    cls.method<&UIPageViewController::dataSource>("dataSource");
    cls.method<&UIPageViewController::setDataSource>("setDataSource:");
    cls.method<&UIPageViewController::delegate>("delegate");
    cls.method<&UIPageViewController::setDelegate>("setDelegate:");
    cls.method<&UIPageViewController::viewControllers>("viewControllers");
    cls.method<&UIPageViewController::setViewControllersDirectionAnimatedCompletion>(
        "setViewControllers:direction:animated:completion:");
    cls.method<&UIPageViewController::gestureRecognizers>("gestureRecognizers");
    cls.method<&UIPageViewController::handlePan>("handlePan:");
});
