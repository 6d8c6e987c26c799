/*
 * Checks the host UIKit classes from the outside: controllers go into a real window, touches enter
 * through the shared event dispatcher, and time passes when the main run loop is run. Page records
 * the appearance messages it gets, while Listener is the delegate, data source and action target
 * whose log shows what arrived and in which order. The fixture builds a new window, root page and
 * listener for each test, so the logs start empty. Presentations and page turns are checked after
 * the run loop has run slightly longer than their animation.
 */
#include "host/foundation/RunLoop.h"
#include "host/uikit/UIAlertView.h"
#include "host/uikit/UIEventDispatcher.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIPageViewController.h"
#include "host/uikit/UISwitch.h"
#include "host/uikit/UITextField.h"

#include <gtest/gtest.h>

namespace {

// A controller that notes its appearance messages, and a delegate and data source for the rest.
class Page : public UIViewController {
    TRIVELA_OBJECT(Page, UIViewController)
public:
    void viewWillAppear(BOOL) override { log.push_back("willAppear"); }
    void viewDidAppear(BOOL) override { log.push_back("didAppear"); }
    void viewWillDisappear(BOOL) override { log.push_back("willDisappear"); }
    void viewDidDisappear(BOOL) override { log.push_back("didDisappear"); }
    std::vector<std::string> log;
    int number = 0;
};

// One object serves as alert delegate, control target, page data source and page delegate, so
// events of different kinds land in a single ordered list.
class Listener : public NSObject {
    TRIVELA_OBJECT(Listener, NSObject)
public:
    void clicked(const id&, NSInteger index) { events.push_back("clicked " + std::to_string(index)); }
    void dismissed(const id&, NSInteger index) { events.push_back("dismissed " + std::to_string(index)); }
    void changed(const id&) { events.push_back("changed"); }
    void pressed(const id&) { events.push_back("pressed"); }
    id after(const id&, const id& current) { return neighbour(current, 1); }
    id before(const id&, const id& current) { return neighbour(current, -1); }
    // Hides the page control from inside the count query, which works only if the pager has added
    // the control to its view before it asks.
    NSInteger count(const id& pager) {
        for (const Ref<UIView>& subview : cast<UIPageViewController>(pager)->view()->subviews())
            if (cast<UIPageControl>(subview.get()))
                subview->setHidden(YES);
        return NSInteger(pages.size());
    }
    // An abandoned turn is logged too, under another text, so a lone "turned" in the log also
    // shows that no swipe fell back.
    void finished(const id&, BOOL, const std::vector<Ref<UIViewController>>&, BOOL completed) {
        events.push_back(completed ? "turned" : "not turned");
    }

    // Finds current by identity and returns the page step places away, or null past either end or
    // for an unknown controller. One comparison covers both ends because the sum is unsigned: with
    // three pages, 2 + 1 = 3 fails it, and 0 + (-1) wraps to the largest std::size_t and fails it
    // as well, while 1 + (-1) wraps back round to 0.
    id neighbour(const id& current, int step) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].get() == current.get() && i + step < pages.size())
                return pages[i + step];
        return nullptr;
    }

    std::vector<std::string> events;
    std::vector<Ref<Page>> pages;
};

} // namespace

TRIVELA_CLASS(Page, [](ClassBuilder<Page>&) {});
// Controls and delegating classes reach these methods by selector, so the strings must match the
// ones passed as actions in the tests, such as "pressed:", down to the colon.
TRIVELA_CLASS(Listener, [](ClassBuilder<Listener>& cls) {
    cls.method<&Listener::clicked>("alertView:clickedButtonAtIndex:");
    cls.method<&Listener::dismissed>("alertView:didDismissWithButtonIndex:");
    cls.method<&Listener::changed>("changed:");
    cls.method<&Listener::pressed>("pressed:");
    cls.method<&Listener::after>("pageViewController:viewControllerAfterViewController:");
    cls.method<&Listener::before>("pageViewController:viewControllerBeforeViewController:");
    cls.method<&Listener::count>("presentationCountForPageViewController:");
    cls.method<&Listener::finished>(
        "pageViewController:didFinishAnimating:previousViewControllers:transitionCompleted:");
});

namespace {

class ViewControllers : public ::testing::Test {
protected:
    // The member initialisers have already made root by the time this runs, so the window can take
    // it at once. The fixed touch points in the tests are chosen for this 768 by 1024 window.
    void SetUp() override {
        window = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    Ref<UIWindow> window;
    Ref<Page> root = alloc<Page>();
    Ref<Listener> listener = alloc<Listener>();
};

} // namespace

TEST_F(ViewControllers, PresentingSlidesAViewOverTheWindowAndDismissingTakesItAway) {
    Ref<Page> sheet = alloc<Page>();
    bool presented = false, dismissed = false;
    root->presentViewControllerAnimatedCompletion(sheet, YES, [&] { presented = true; });
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(sheet->presentingViewController(), root);
    // The view joins the window during the call itself, before any of the slide has run.
    EXPECT_EQ(sheet->view()->window(), window);
    // The extra 0.01 s keeps the check clear of the exact moment at which the slide ends and the
    // completion is due.
    RunLoop::main().runFor(UIViewController::presentationDuration + 0.01);
    EXPECT_TRUE(presented);
    EXPECT_EQ(sheet->view()->frame(), window->bounds());

    sheet->dismissViewControllerAnimatedCompletion(YES, [&] { dismissed = true; });
    RunLoop::main().runFor(UIViewController::presentationDuration + 0.01);
    EXPECT_TRUE(dismissed) << "a presented controller may dismiss itself";
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(sheet->view()->superview());
    // The log spans both the presentation and the dismissal, so a doubled, absent or misplaced
    // message in either one fails here.
    EXPECT_EQ(sheet->log,
              (std::vector<std::string>{"willAppear", "didAppear", "willDisappear", "didDisappear"}));
}

TEST_F(ViewControllers, NavigationShowsTheTopControllerAndItsBackButtonPops) {
    Ref<Page> first = alloc<Page>();
    Ref<Page> second = alloc<Page>();
    Ref<UINavigationController> navigation =
        alloc<UINavigationController>()->initWithRootViewController(first);
    root->presentViewControllerAnimatedCompletion(navigation, NO, nullptr);
    RunLoop::main().runFor(0.1);
    EXPECT_EQ(first->log, (std::vector<std::string>{"willAppear", "didAppear"}))
        << "forwarded by the navigation";
    EXPECT_EQ(first->navigationController(), navigation);

    navigation->pushViewControllerAnimated(second, YES);
    EXPECT_EQ(navigation->topViewController(), second);
    // The views are exchanged within the push, even though animation was requested: the run loop
    // is not run between the push and these checks.
    EXPECT_EQ(second->view()->superview(), navigation->view());
    EXPECT_FALSE(first->view()->superview());
    second->navigationItem()->setRightBarButtonItem(
        alloc<UIBarButtonItem>()->initWithTitleStyleTargetAction("Share", 0, listener, "pressed:"));

    Ref<UINavigationBar> bar = navigation->navigationBar();
    // A null target view asks for window coordinates, which the dispatcher's points use. Taking
    // the bar's position from here keeps the taps right wherever the navigation view lies in the
    // window.
    CGRect barFrame = bar->convertRectToView(bar->bounds(), nullptr);
    UIEventDispatcher::shared().tap(CGPointMake(CGRectGetMaxX(barFrame) - 20, CGRectGetMidY(barFrame)));
    EXPECT_EQ(listener->events, std::vector<std::string>{"pressed"});
    // The back button sits at the left end of the bar, so x = 30 reaches it, just as 20 points in
    // from the right end reached the Share item.
    UIEventDispatcher::shared().tap(CGPointMake(30, CGRectGetMidY(barFrame)));
    EXPECT_EQ(navigation->topViewController(), first) << "the back button pops";
    EXPECT_EQ(first->view()->superview(), navigation->view());
}

TEST_F(ViewControllers, AlertButtonsTellTheDelegateAndDismiss) {
    Ref<UIAlertView> alert =
        alloc<UIAlertView>()->initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            "Respring?", "Changes apply after a respring.", listener, "Cancel", {"OK"});
    // The cancel button takes index 0 and the others follow it, so OK is index 1, the number that
    // both delegate messages carry below.
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    alert->show();
    ASSERT_TRUE(alert->isVisible());
    EXPECT_EQ(UIWindow::windowsByLevel().back(), alert->alertWindow()) << "above every other window";
    CGRect box = alert->frame();
    // The last button is in the lower right corner of the box, so the point is measured back from
    // that corner and does not depend on the box's size.
    UIEventDispatcher::shared().tap(CGPointMake(CGRectGetMaxX(box) - 40, CGRectGetMaxY(box) - 20));
    EXPECT_EQ(listener->events, (std::vector<std::string>{"clicked 1", "dismissed 1"}));
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(ViewControllers, TextFieldsTakeTypingAsFirstResponderAndSwitchesFlip) {
    Ref<UITextField> field = alloc<UITextField>()->initWithFrame(CGRectMake(10, 100, 10, 10));
    field->setKeyboardType(UIKeyboardTypeNumberPad);
    field->addTargetActionForControlEvents(listener, "changed:", UIControlEventEditingChanged);
    root->view()->addSubview(field);
    field->insertText("1");
    EXPECT_EQ(field->text(), "") << "no typing reaches a field that is not first responder";
    EXPECT_TRUE(send<BOOL>(field, "becomeFirstResponder"));
    EXPECT_EQ(UIResponder::currentFirstResponder(), field);
    // Sends the text by selector to whichever responder is current, so the sender needs to know
    // neither the field nor its type.
    send<void>(UIResponder::currentFirstResponder(), "insertText:", std::string("12"));
    field->insertText("3");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "12");
    // Three edits were accepted and sent one event each: "12" as a single insertion, then "3",
    // then its deletion. The refused "1" sent none.
    EXPECT_EQ(listener->events.size(), 3u);

    // The switch brings its own size and ignores the 0 by 0 given here. The tap at (120, 310) lies
    // 20 points right of and 10 below its origin, so it could not hit an empty frame.
    Ref<UISwitch> toggle = alloc<UISwitch>()->initWithFrame(CGRectMake(100, 300, 0, 0));
    toggle->addTargetActionForControlEvents(listener, "changed:", UIControlEventValueChanged);
    root->view()->addSubview(toggle);
    EXPECT_EQ(toggle->bounds().size, UISwitch::size);
    UIEventDispatcher::shared().tap(CGPointMake(120, 310));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(listener->events.size(), 4u);
}

TEST_F(ViewControllers, APageViewControllerTurnsPagesBySwipes) {
    for (int i = 0; i < 3; ++i) {
        listener->pages.push_back(alloc<Page>());
        listener->pages.back()->number = i;
    }
    Ref<UIPageViewController> pager =
        alloc<UIPageViewController>()->initWithTransitionStyleNavigationOrientationOptions(
            UIPageViewControllerTransitionStyleScroll, UIPageViewControllerNavigationOrientationHorizontal,
            nullptr);
    // Both roles are filled before the first page is set, so the count query has been made by the
    // time the subviews are searched.
    pager->setDataSource(listener);
    pager->setDelegate(listener);
    pager->setViewControllersDirectionAnimatedCompletion({listener->pages[0]}, 0, NO, nullptr);
    root->view()->addSubview(pager->view());

    // Ends up true only when a page control is found and is hidden, so an absent control fails the
    // check as well as a visible one.
    bool sawPageControl = false;
    for (const Ref<UIView>& subview : pager->view()->subviews())
        if (cast<UIPageControl>(subview.get()))
            sawPageControl = subview->isHidden();
    EXPECT_TRUE(sawPageControl) << "the page control exists when the data source is asked, which hides it";

    UIEventDispatcher::shared().drag(CGPointMake(600, 500), CGPointMake(200, 500), 0.3);
    RunLoop::main().runFor(UIPageViewController::turnDuration + 0.01);
    EXPECT_EQ(pager->viewControllers().front(), listener->pages[1]);
    EXPECT_EQ(listener->events, std::vector<std::string>{"turned"});
    // The first swipe back leads from page 1 to page 0 and the second has nowhere further to go,
    // so page 0 must still be showing once everything has settled.
    UIEventDispatcher::shared().drag(CGPointMake(200, 500), CGPointMake(600, 500), 0.3);
    UIEventDispatcher::shared().drag(CGPointMake(200, 500), CGPointMake(600, 500), 0.3);
    RunLoop::main().runFor(1);
    EXPECT_EQ(pager->viewControllers().front(), listener->pages[0]) << "there is no page before the first";
}
