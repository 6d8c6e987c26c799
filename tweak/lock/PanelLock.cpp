#include "tweak/lock/PanelLock.h"

#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/lock/AskPage.h"
#include "tweak/lock/KeypadPage.h"
#include "tweak/lock/LockViews.h"
#include "tweak/lock/TouchIDPage.h"

#include <algorithm>

namespace {

void moveBy(const Ref<UIView>& view, CGFloat dx) {
    CGRect frame = view->frame();
    frame.origin.x += dx;
    view->setFrame(frame);
}

// The page that unlocks first goes in front; the other waits one page width aside. Answers its height.
CGFloat placeUnlockPages(const Ref<UIView>& keypad, const Ref<UIView>& touchPage, bool ask) {
    if (!touchPage) {
        if (ask)
            keypad->setAlpha(0);
        return lastHeight1;
    }
    if (settingsStore::boolValue("touchid")) {
        moveBy(keypad, -keypad->frame().size.width);
        if (ask) {
            touchPage->setAlpha(0);
            requireFinger = NO;
        }
        return lastHeight;
    }
    moveBy(touchPage, touchPage->frame().size.width);
    requireFinger = NO;
    if (ask)
        keypad->setAlpha(0);
    return lastHeight1;
}

// Touches reach only what lies within the container's bounds: it grows to the tallest page, and the unlock
// gives it back its tile height.
void fitContainer(const Ref<UIView>& container) {
    CGRect frame = container->frame();
    for (const Ref<UIView>& view : container->subviews())
        frame.size.height = std::max(frame.size.height, CGRectGetMaxY(view->frame()));
    container->setFrame(frame);
}

} // namespace

void decidePanelLock() {
    std::string where = settingsStore::stringValue("where").value_or("");
    if (where.empty() || where == "every")
        needPasscode = true;
    else if (where == "lockscreen")
        needPasscode =
            send<BOOL>(send<id>(objc_getClass("SBUserAgent"), "sharedUserAgent"), "deviceIsPasscodeLocked");
}

void lockAfterDisplayOff() {
    if (settingsStore::stringValue("where").value_or("") == "everyoff")
        needPasscode = true;
}

// Only a missing or empty value means no passcode. Anything else under `password` (a number, a damaged
// value) keeps the panel locked, and no digits match it.
bool passcodeStored() {
    std::optional<PlistValue> password = settingsStore::value("password");
    if (!password)
        return false;
    const std::string* text = password->asString();
    return !text || !text->empty();
}

bool panelLockApplies() {
    return needPasscode && settingsStore::boolValue("pass") && passcodeStored();
}

CGFloat addLockPages(const id& springBoard, const Ref<UIView>& container, int tileCount) {
    if (!container->subviews().empty())
        container->subviews().front()->setAlpha(0);
    if (Ref<UIView> dots = container->viewWithTag(lockViews::pageDotsTag))
        dots->setAlpha(0);
    bool light = settingsStore::boolValue("light");
    bool touchID = send<BOOL>(springBoard, "hasTouchID");
    CGRect frame = container->frame();

    Ref<UIView> keypad = makeKeypadPage(springBoard, frame.size.width, gheight, light, touchID);
    lastHeight1 = keypad->frame().size.height;
    container->addSubview(keypad);
    Ref<UIView> touchPage;
    if (touchID) {
        touchPage = makeTouchIDPage(springBoard, frame, light);
        container->addSubview(touchPage);
        lastHeight = touchPage->frame().size.height;
        requireFinger = YES;
        send<void>(send<id>(objc_getClass("TrivelaTouchIDController"), "sharedInstance"), "startMonitoring");
    }
    bool ask = settingsStore::boolValue("ask");
    CGFloat height = placeUnlockPages(keypad, touchPage, ask);
    if (ask) {
        Ref<UIView> askPage = makeAskPage(springBoard, container->frame(), tileCount, light);
        container->addSubview(askPage);
        height = askPage->frame().size.height;
    }
    container->setUserInteractionEnabled(YES);
    fitContainer(container);
    return height;
}
