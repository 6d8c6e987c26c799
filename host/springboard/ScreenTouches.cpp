#include "host/springboard/ScreenTouches.h"

#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardEvents.h"
#include "host/uikit/UIPanGestureRecognizer.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "host/uikit/UIWindow.h"

TRIVELA_CLASS(SBScreenTouches, [](ClassBuilder<SBScreenTouches>& cls) {
    cls.method<&SBScreenTouches::slideToUnlock>("slideToUnlock:");
    cls.method<&SBScreenTouches::typePasscodeKey>("typePasscodeKey:");
    cls.method<&SBScreenTouches::pickSwitcherCard>("pickSwitcherCard:");
});

Ref<SBScreenTouches> SBScreenTouches::shared() {
    static Ref<SBScreenTouches>& touches = *new Ref<SBScreenTouches>(alloc<SBScreenTouches>());
    return touches;
}

void SBScreenTouches::slideToUnlock(const id& sender) {
    Ref<UIPanGestureRecognizer> pan = cast<UIPanGestureRecognizer>(sender);
    if (!pan || pan->state() != UIGestureRecognizerStateEnded)
        return;
    Ref<UIView> window = pan->view();
    Ref<SBLockScreenManager> manager = SBLockScreenManager::sharedInstance();
    if (!window || !manager->isUILocked() || manager->lockScreenViewController()->isPasscodeLockVisible())
        return;
    if (pan->translationInView(window).x < window->bounds().size.width * slideShare)
        return;
    if (!manager->hasPasscode()) {
        manager->unlockUI();
        return;
    }
    m_typed = 0;
    send<void>(manager->lockScreenViewController(),
               "setPasscodeLockVisible:animated:withUnlockSource:andOptions:", YES, YES, 0, id());
}

void SBScreenTouches::typePasscodeKey(const id& sender) {
    Ref<UIGestureRecognizer> tap = cast<UIGestureRecognizer>(sender);
    Ref<SBLockScreenManager> manager = SBLockScreenManager::sharedInstance();
    if (!tap || !manager->isUILocked() || !manager->lockScreenViewController()->isPasscodeLockVisible())
        return;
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

void SBScreenTouches::addSlide(UIWindow& lockWindow) {
    Ref<UIPanGestureRecognizer> pan = alloc<UIPanGestureRecognizer>();
    pan->initWithTargetAction(id(shared()), "slideToUnlock:");
    lockWindow.addGestureRecognizer(pan);
}

void SBScreenTouches::addKeyTap(UIView& key) {
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(id(shared()), "typePasscodeKey:");
    key.addGestureRecognizer(tap);
}

void SBScreenTouches::addCardTap(UIView& card) {
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(id(shared()), "pickSwitcherCard:");
    card.addGestureRecognizer(tap);
}
