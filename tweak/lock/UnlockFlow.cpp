#include "tweak/lock/UnlockFlow.h"

#include "host/foundation/SystemLog.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/lock/LockViews.h"
#include "tweak/panel/PanelOpenCloseViews.h"
#include "tweak/panel/PanelResizeRule.h"
#include "tweak/visual/AnimationDuration.h"
#include "tweak/visual/ViewFrame.h"

namespace {

// What the reveal and the unlock do follows the pages as they were built, not the settings read again:
// `touchid` or `ca` may have changed while the locked panel was open.

// The Touch ID page waits in front (the keypad one page width to its left) behind the ask page.
bool touchIDPageInFront() {
    Ref<UIView> touchPage = lockViews::page(lockViews::touchIDPageTag);
    return touchPage && touchPage->frame().origin.x == 0;
}

// The tiles were built as cards: the first card recorded the area's cards height.
bool cardsBuilt() {
    return lastGheight > 0;
}

// Both pages slide by one page width; the panel takes the height of the page that comes in front.
void switchPages(CGFloat touchIDX, CGFloat keypadX, CGFloat height) {
    Ref<UIView> touchPage = lockViews::page(lockViews::touchIDPageTag);
    Ref<UIView> keypad = lockViews::page(lockViews::keypadPageTag);
    Ref<UIView> panel = panelViews::panel();
    if (!touchPage || !keypad || !panel)
        return;
    CGRect target = resizedPanelFrame(height);
    UIView::animateWithDurationAnimations(animationDuration(0.4), [&] {
        setFrameX(touchPage, touchIDX);
        setFrameX(keypad, keypadX);
        panel->setFrame(target);
    });
}

// In cards mode a locked panel kept its tile-area height: the cards take the first card's top and the
// panel the cards' height, as an unlocked opening lays them out.
void alignCards(const Ref<UIScrollView>& area) {
    if (!cardsBuilt() || !area || area->subviews().empty())
        return;
    CGFloat top = area->subviews().front()->frame().origin.y;
    bool moved = false;
    for (const Ref<UIView>& tile : area->subviews()) {
        if (tile->layer()->name().empty())
            continue;
        setFrameY(tile, top);
        moved = true;
    }
    if (moved)
        gheight = lastGheight;
}

} // namespace

void unlockTap(id, SEL, id button) {
    Ref<UIView> unlock = cast<UIView>(button);
    Ref<UIView> askPage = unlock ? unlock->superview() : nullptr;
    Ref<UIView> panel = panelViews::panel();
    if (!askPage || !panel)
        return;
    bool touchIDFirst = touchIDPageInFront();
    CGFloat height = touchIDFirst ? lastHeight : lastHeight1;
    // The reveal centres a "middle" panel in the overlay window rather than in the screen's bounds.
    CGRect target = resizedPanelFrame(height, window->frame().size);
    std::vector<Ref<UIView>> pages = {lockViews::page(lockViews::touchIDPageTag),
                                      lockViews::page(lockViews::keypadPageTag)};
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.5),
        [&] {
            panel->setFrame(target);
            setFrameY(askPage, height);
            for (const Ref<UIView>& page : pages) {
                if (page)
                    page->setAlpha(1);
            }
        },
        [askPage, touchIDFirst](BOOL) {
            if (!lockViews::isShownPage(askPage))
                return;
            askPage->removeFromSuperview();
            if (touchIDFirst)
                requireFinger = YES;
        });
}

void useTochID(id, SEL) {
    Ref<UIView> touchPage = lockViews::page(lockViews::touchIDPageTag);
    Ref<UIView> keypad = lockViews::page(lockViews::keypadPageTag);
    if (!touchPage || !keypad)
        return;
    requireFinger = YES;
    CGRect keypadFrame = keypad->frame();
    switchPages(0, keypadFrame.origin.x - keypadFrame.size.width, lastHeight);
}

void usePasscode(id, SEL) {
    Ref<UIView> touchPage = lockViews::page(lockViews::touchIDPageTag);
    Ref<UIView> keypad = lockViews::page(lockViews::keypadPageTag);
    if (!touchPage || !keypad)
        return;
    requireFinger = NO;
    CGRect touchFrame = touchPage->frame();
    switchPages(touchFrame.origin.x + touchFrame.size.width, 0, lastHeight1);
}

void unlockTrivela(id self, SEL, int pageTag) {
    SystemLog::shared().log("<Trivela> Trivela UI unlocked!");
    needPasscode = NO;
    Ref<UIView> panel = panelViews::panel();
    Ref<UIView> container = panelViews::container();
    Ref<UIScrollView> area = panelViews::tileArea();
    alignCards(area);
    send<void>(send<id>(objc_getClass("TrivelaTouchIDController"), "sharedInstance"), "stopMonitoring");
    if (!panel || !container)
        return;

    Ref<UIView> page = lockViews::page(pageTag);
    Ref<UIView> touchPage = lockViews::page(lockViews::touchIDPageTag);
    Ref<UIView> keypad = lockViews::page(lockViews::keypadPageTag);
    Ref<UIView> dots = container->viewWithTag(lockViews::pageDotsTag);
    bool touchID = send<BOOL>(self, "hasTouchID");
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.5),
        [&] {
            if (page) {
                CGRect frame = page->frame();
                page->setFrame(CGRectMake(0, frame.size.height, frame.size.width, frame.size.height));
            }
            setFrameHeight(panel, gheight);
            // The container grew to the lock pages' height so that touches reached them.
            setFrameHeight(container, gheight);
            if (area) {
                if (cardsBuilt())
                    setFrameHeight(area, gheight);
                area->setAlpha(1);
            }
            if (dots)
                dots->setAlpha(1);
        },
        [touchID, touchPage, keypad](BOOL) {
            if (touchID && touchPage)
                touchPage->removeFromSuperview();
            if (keypad)
                keypad->removeFromSuperview();
        });
}
