#include "tweak/statusbar/LockScreenHooks.h"

#include "host/uikit/UIApplication.h"
#include "host/uikit/UIColor.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsPoll.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/lock/PanelLock.h"
#include "tweak/visual/Colors.h"

void (*previousLockScreenHandleDisplayTurnedOff)(id, SEL) = nullptr;
void (*previousLockScreenHandleDisplayTurnedOn)(id, SEL) = nullptr;
void (*previousLockScreenHandleDisplayTurnedOnWithContext)(id, SEL, id) = nullptr;
void (*previousLockScreenPrepareForUIUnlock)(id, SEL) = nullptr;

namespace {

// The status item glows in badge mode, shown, with the glow chosen.
bool glowWanted() {
    return settingsStore::boolValue("enable") && !settingsStore::boolValue("badge") &&
           !settingsStore::boolValue("hide") && settingsStore::boolValue("glow");
}

// Badges that came or went while the display was off reached neither the status item nor the poll, which
// sees no change of key: the whole visibility rule applies again.
void displayTurnedOn() {
    locked = false;
    applyStatusItemVisibility(Spring, settingsStore::boolValue("enable"), settingsStore::boolValue("hide"),
                              settingsStore::boolValue("hide_t"));
    if (glowWanted() && send<BOOL>(Spring, "checkBadges"))
        send<void>(Spring, "makePulse:", id(color("tint", "clear")));
}

} // namespace

void lockScreenHandleDisplayTurnedOff(id self, SEL _cmd) {
    locked = true;
    // A pulse left running after `glow` was turned off stops here too.
    if (needToPulse || glowWanted())
        send<void>(Spring, "removePulse");
    openThisApp.clear();
    lockAfterDisplayOff();
    if (isShow)
        send<void>(Spring, "dismisTrivelaUI");
    callImplementation(previousLockScreenHandleDisplayTurnedOff, self, _cmd);
}

void lockScreenHandleDisplayTurnedOn(id self, SEL _cmd) {
    callImplementation(previousLockScreenHandleDisplayTurnedOn, self, _cmd);
    if (!springBoardInterface::isIOS8OrLater())
        displayTurnedOn();
}

void lockScreenHandleDisplayTurnedOnWithContext(id self, SEL _cmd, id context) {
    callImplementation(previousLockScreenHandleDisplayTurnedOnWithContext, self, _cmd, context);
    displayTurnedOn();
}

void lockScreenPrepareForUIUnlock(id self, SEL _cmd) {
    callImplementation(previousLockScreenPrepareForUIUnlock, self, _cmd);
    if (isShow)
        send<void>(Spring, "dismisTrivelaUI");
    if (openThisApp.empty())
        return;
    send<BOOL>(UIApplication::sharedApplication(), "launchApplicationWithIdentifier:suspended:", openThisApp,
               NO);
    openThisApp.clear();
}
