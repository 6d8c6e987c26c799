/*
 * Declares a controller that shows one page at a time, together with the constants for its style,
 * orientation and direction. The pages come from the caller or from a weakly held data source, and
 * the gesture recognizer and page control are created only when needed.
 */
#pragma once

#include "host/uikit/UIPageControl.h"
#include "host/uikit/UIPanGestureRecognizer.h"
#include "host/uikit/UIViewController.h"

#include <functional>
#include <vector>

// The style decides only whether a page control may appear; show slides the pages in both styles.
enum UIPageViewControllerTransitionStyle : NSInteger {
    UIPageViewControllerTransitionStylePageCurl = 0,
    UIPageViewControllerTransitionStyleScroll = 1,
};

enum UIPageViewControllerNavigationOrientation : NSInteger {
    UIPageViewControllerNavigationOrientationHorizontal = 0,
    UIPageViewControllerNavigationOrientationVertical = 1,
};

// Forward asks the data source for the page after the shown one, reverse for the page before it.
enum UIPageViewControllerNavigationDirection : NSInteger {
    UIPageViewControllerNavigationDirectionForward = 0,
    UIPageViewControllerNavigationDirectionReverse = 1,
};

// Pages of view controllers that a swipe turns. The data source gives the page before or after the shown
// one; the delegate hears when a turn has finished. A data source that counts its pages
// (presentationCountForPageViewController:) gets a page control at the bottom of the view.
class UIPageViewController : public UIViewController {
    TRIVELA_OBJECT(UIPageViewController, UIViewController)
public:
    // In seconds; used only when a page replaces another with animation.
    static constexpr NSTimeInterval turnDuration = 0.3;

    UIPageViewController* initWithTransitionStyleNavigationOrientationOptions(NSInteger style,
                                                                              NSInteger orientation,
                                                                              const id& options);

    NSInteger navigationOrientation() const { return m_orientation; }
    // Null once the data source has been released, so callers check the result.
    id dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const id& dataSource) { m_dataSource = dataSource.get(); }
    id delegate() const { return m_delegate.lock(); }
    void setDelegate(const id& delegate) { m_delegate = delegate.get(); }
    // Holds at most one controller, whatever number was passed to the setter.
    const std::vector<Ref<UIViewController>>& viewControllers() const { return m_controllers; }
    void setViewControllersDirectionAnimatedCompletion(const std::vector<Ref<UIViewController>>& controllers,
                                                       NSInteger direction, BOOL animated,
                                                       std::function<void(BOOL)> completion);
    std::vector<Ref<UIGestureRecognizer>> gestureRecognizers() const;

    void loadView() override;
    void handlePan(Ref<UIPanGestureRecognizer> pan);

private:
    // The one place where a page is swapped once the view is loaded. The completion may be empty.
    void show(const Ref<UIViewController>& controller, NSInteger direction, bool animated,
              std::function<void(BOOL)> completion);
    void turn(NSInteger direction);
    void updatePageControl();

    NSInteger m_style = UIPageViewControllerTransitionStyleScroll;
    NSInteger m_orientation = UIPageViewControllerNavigationOrientationHorizontal;
    // Weak, so whoever sets the data source or delegate has to keep it alive.
    Weak<NSObject> m_dataSource;
    Weak<NSObject> m_delegate;
    std::vector<Ref<UIViewController>> m_controllers;
    // Null until loadView has run.
    Ref<UIPanGestureRecognizer> m_pan;
    // Null until a data source in the scroll style has reported a page count; kept from then on.
    Ref<UIPageControl> m_pageControl;
};
