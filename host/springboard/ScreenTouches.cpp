/*
 * Turns taps and pans on SpringBoard's screens into unlocking, launching, closing folders and
 * turning pages. The add methods attach recognizers aimed at the shared object, and each handler
 * gets its recognizer as the sender, from which it reads the view or the movement. The handlers
 * act through the lock screen manager, the folder screen and the launch events. The only state
 * kept here is the count of passcode digits typed.
 */
#include "host/springboard/ScreenTouches.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/FolderScreen.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/SBRootFolderView.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardEvents.h"
#include "host/uikit/UIPanGestureRecognizer.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "host/uikit/UIWindow.h"

#include <cmath>

// Each selector has to match the string that an add method below gives its recognizer; the
// compiler does not check the pair.
TRIVELA_CLASS(SBScreenTouches, [](ClassBuilder<SBScreenTouches>& cls) {
    cls.method<&SBScreenTouches::slideToUnlock>("slideToUnlock:");
    cls.method<&SBScreenTouches::typePasscodeKey>("typePasscodeKey:");
    cls.method<&SBScreenTouches::pickSwitcherCard>("pickSwitcherCard:");
    cls.method<&SBScreenTouches::openFolderApp>("openFolderApp:");
    cls.method<&SBScreenTouches::dismissFolder>("dismissFolder:");
    cls.method<&SBScreenTouches::swipeHomePage>("swipeHomePage:");
});

Ref<SBScreenTouches> SBScreenTouches::shared() {
    static NeverDestroyed<Ref<SBScreenTouches>> touches(alloc<SBScreenTouches>());
    return touches;
}

void SBScreenTouches::slideToUnlock(const id& sender) {
    Ref<UIPanGestureRecognizer> pan = cast<UIPanGestureRecognizer>(sender);
    // A pan reports several states as the finger moves, so acting at its end measures the slide
    // once, by its full length.
    if (!pan || pan->state() != UIGestureRecognizerStateEnded)
        return;
    Ref<UIView> window = pan->view();
    Ref<SBLockScreenManager> manager = SBLockScreenManager::sharedInstance();
    // With the passcode keys already up, going on would reset the digits typed so far.
    if (!window || !manager->isUILocked() || manager->lockScreenViewController()->isPasscodeLockVisible())
        return;
    // The sign counts here: at a width of 320 the limit is 80, so 79 falls short, and so does a
    // slide to the left of any length.
    if (pan->translationInView(window).x < window->bounds().size.width * slideShare)
        return;
    if (!manager->hasPasscode()) {
        manager->unlockUI();
        return;
    }
    // Reset before the message, whose handler refreshes the screens, so no digits from an earlier
    // attempt are counted there.
    m_typed = 0;
    send<void>(manager->lockScreenViewController(),
               "setPasscodeLockVisible:animated:withUnlockSource:andOptions:", YES, YES, 0, id());
}

void SBScreenTouches::typePasscodeKey(const id& sender) {
    Ref<UIGestureRecognizer> tap = cast<UIGestureRecognizer>(sender);
    Ref<SBLockScreenManager> manager = SBLockScreenManager::sharedInstance();
    if (!tap || !manager->isUILocked() || !manager->lockScreenViewController()->isPasscodeLockVisible())
        return;
    // The first three taps bring the count to 1, 2 and 3 and refresh the screens; the fourth makes
    // it 4 and goes on to unlock.
    if (++m_typed < passcodeLength) {
        screens::refresh();
        return;
    }
    m_typed = 0;
    manager->unlockUI();
}

void SBScreenTouches::pickSwitcherCard(const id& sender) {
    Ref<UIGestureRecognizer> tap = cast<UIGestureRecognizer>(sender);
    Ref<UIView> card = tap ? tap->view() : nullptr;
    if (card)
        springboardEvents::launch(card->layer()->name());
}

void SBScreenTouches::openFolderApp(const id& sender) {
    Ref<UIGestureRecognizer> tap = cast<UIGestureRecognizer>(sender);
    Ref<UIView> icon = tap ? tap->view() : nullptr;
    if (!icon)
        return;
    // Taken as a copy before the folder closes, so the launch does not depend on the icon's view
    // afterwards.
    const std::string bundle = icon->layer()->name();
    FolderScreen::shared().close();
    springboardEvents::launch(bundle);
}

void SBScreenTouches::dismissFolder(const id& sender) {
    Ref<UIGestureRecognizer> tap = cast<UIGestureRecognizer>(sender);
    // Only a tap on the dimmed screen itself, not on the folder's pane.
    if (tap && tap->view() &&
        tap->view()->hitTestWithEvent(tap->locationInView(tap->view()), nullptr) == tap->view())
        FolderScreen::shared().close();
}

void SBScreenTouches::swipeHomePage(const id& sender) {
    Ref<UIPanGestureRecognizer> pan = cast<UIPanGestureRecognizer>(sender);
    Ref<SBRootFolderView> root = SBIconController::sharedInstance()->rootFolderView();
    if (!pan || !root || pan->state() != UIGestureRecognizerStateEnded)
        return;
    const CGFloat moved = pan->translationInView(root).x;
    // Either direction counts here, unlike the unlock slide: at a width of 320, a movement of less
    // than 80 both ways leaves the page alone.
    if (std::abs(moved) < root->bounds().size.width * slideShare)
        return;
    // This may run past either end; setCurrentPage clamps it. A swipe to the right on page 0 gives
    // -1, which becomes 0 again.
    const NSInteger page = root->currentPage() + (moved < 0 ? 1 : -1);
    UIView::animateWithDurationAnimations(0.3, [&] {
        root->setCurrentPage(page);
        // setCurrentPage only marks the view for layout. Laying out inside the block makes the
        // strip's move part of the animation.
        root->layoutIfNeeded();
    });
}

void SBScreenTouches::addFolderAppTap(UIView& icon) {
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(id(shared()), "openFolderApp:");
    icon.addGestureRecognizer(tap);
}

void SBScreenTouches::addFolderDismissal(UIWindow& folderWindow) {
    // The recognizer sits on the whole window, so it can also get taps on the folder's pane;
    // dismissFolder sorts those out by a hit test.
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(id(shared()), "dismissFolder:");
    folderWindow.addGestureRecognizer(tap);
}

void SBScreenTouches::addPageSwipe(UIView& rootFolderView) {
    Ref<UIPanGestureRecognizer> pan = alloc<UIPanGestureRecognizer>();
    pan->initWithTargetAction(id(shared()), "swipeHomePage:");
    rootFolderView.addGestureRecognizer(pan);
}

void SBScreenTouches::addSlide(UIWindow& lockWindow) {
    Ref<UIPanGestureRecognizer> pan = alloc<UIPanGestureRecognizer>();
    pan->initWithTargetAction(id(shared()), "slideToUnlock:");
    lockWindow.addGestureRecognizer(pan);
}

void SBScreenTouches::addKeyTap(UIView& key) {
    // The handler counts taps without looking at which key was hit, so every key gets the same
    // action.
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(id(shared()), "typePasscodeKey:");
    key.addGestureRecognizer(tap);
}

void SBScreenTouches::addCardTap(UIView& card) {
    // pickSwitcherCard launches whatever the card's layer is named, so the caller has to set that
    // name.
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(id(shared()), "pickSwitcherCard:");
    card.addGestureRecognizer(tap);
}
