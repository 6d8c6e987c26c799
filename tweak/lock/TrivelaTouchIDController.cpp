/*
 * Turns numbered biometric events into changes of the Touch ID page and, on a match, into the
 * unlock. The page's views are looked up by tag at each use instead of being stored, so the one
 * instance can outlive any panel. The flag requireFinger, shared with the unlock flow, decides
 * together with isShow whether an event counts. Monitoring is a start and stop pair that borrows
 * the monitor's matching setting and gives it back.
 */
#include "tweak/lock/TrivelaTouchIDController.h"

#include "host/audiotoolbox/AudioServices.h"
#include "host/uikit/UILabel.h"
#include "tweak/core/Globals.h"
#include "tweak/core/Localization.h"
#include "tweak/lock/LockViews.h"

namespace {

// Events above this number are dropped before the switch is reached.
constexpr NSUInteger lastEvent = 10;

enum GlyphState : NSInteger {
    glyphIdle = 0,
    glyphScanning = 1,
    glyphDone = 6,
};

id biometricMonitor() {
    return send<id>(send<id>(id(objc_getClass("BiometricKit")), "manager"), "delegate");
}

Ref<UIView> touchIDPage() {
    return lockViews::page(lockViews::touchIDPageTag);
}

} // namespace

Ref<TrivelaTouchIDController> TrivelaTouchIDController::sharedInstance() {
    // Made once, on first use, and kept for the life of the process.
    static Ref<TrivelaTouchIDController>* shared =
        new Ref<TrivelaTouchIDController>(alloc<TrivelaTouchIDController>());
    return *shared;
}

id TrivelaTouchIDController::fingerPrint() const {
    return id(lockViews::part(touchIDPage(), lockViews::glyphTag));
}

void TrivelaTouchIDController::setGlyphState(NSInteger state, std::function<void()> completion) {
    send<void>(fingerPrint(), "setState:animated:completionHandler:", state, YES, std::move(completion));
}

void TrivelaTouchIDController::resetFinger() {
    setGlyphState(glyphIdle);
}

void TrivelaTouchIDController::scan() {
    setGlyphState(glyphScanning);
}

void TrivelaTouchIDController::done() {
    // Cleared before the animation starts, so that further events arriving while it runs are
    // dropped and cannot start a second unlock.
    requireFinger = NO;
    // Looked up before the animation, because a lookup in the completion would find whichever page
    // is up by then.
    Ref<UIView> page = touchIDPage();
    setGlyphState(glyphDone, [page] {
        // A panel closed during the animation stays locked, and so does one opened after it.
        if (lockViews::isShownPage(page))
            send<void>(Spring, "unlockTrivela:", int(lockViews::touchIDPageTag));
    });
}

void TrivelaTouchIDController::fail(const std::string& message) {
    send<void>(fingerPrint(), "stopShimmering");
    // Without a Touch ID page, or with a part of another class under the tag, the text is skipped.
    if (Ref<UILabel> label = cast<UILabel>(id(lockViews::part(touchIDPage(), lockViews::messageTag))))
        label->setText(message);
}

void TrivelaTouchIDController::biometricEventMonitorHandleBiometricEvent(const id&, NSUInteger event) {
    // The flag requireFinger is NO while the ask page or the keypad is in front, so a finger
    // resting on the sensor changes nothing there.
    if (!isShow || !requireFinger || event > lastEvent)
        return;
    switch (event) {
    case 0:
        return resetFinger();
    case 1:
        return scan();
    case 3:
        return done();
    case 5:
    case 6:
    case 7:
    case 8:
        return fail(Translator("fail").value_or(""));
    case 9:
    case 10:
        // These two events return the glyph to idle and vibrate, but leave the message and
        // requireFinger alone, so the next finger still counts.
        resetFinger();
        AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
        return;
    default:
        return;
    }
}

void TrivelaTouchIDController::startMonitoring() {
    // A second start would read the matching this object itself turned on and store it as the
    // previous setting, so that stopping would leave it on.
    if (m_isMonitoring)
        return;
    m_isMonitoring = true;
    id monitor = biometricMonitor();
    // Must be read before matching is enabled below, for the same reason.
    m_previousMatchingSetting = send<BOOL>(monitor, "isMatchingEnabled");
    send<void>(monitor, "addObserver:", id(this));
    send<void>(monitor, "_setMatchingEnabled:", YES);
    send<void>(monitor, "_startMatching");
}

void TrivelaTouchIDController::stopMonitoring() {
    // The unlock calls this for the keypad too, perhaps with monitoring never started. Without the
    // guard it would write a setting that was never read from the monitor.
    if (!m_isMonitoring)
        return;
    m_isMonitoring = false;
    id monitor = biometricMonitor();
    send<void>(monitor, "removeObserver:", id(this));
    send<void>(monitor, "_setMatchingEnabled:", BOOL(m_previousMatchingSetting));
}

// Callers reach these methods by selector: the unlock flow sends "sharedInstance" and
// "stopMonitoring" by name. A changed string here must change there as well, with one colon for
// each argument.
TRIVELA_CLASS(TrivelaTouchIDController, [](ClassBuilder<TrivelaTouchIDController>& cls) {
    cls.method<&TrivelaTouchIDController::fingerPrint>("fingerPrint");
    cls.method<&TrivelaTouchIDController::resetFinger>("resetFinger");
    cls.method<&TrivelaTouchIDController::scan>("scan");
    cls.method<&TrivelaTouchIDController::done>("done");
    cls.method<&TrivelaTouchIDController::fail>("fail:");
    cls.method<&TrivelaTouchIDController::biometricEventMonitorHandleBiometricEvent>(
        "biometricEventMonitor:handleBiometricEvent:");
    cls.method<&TrivelaTouchIDController::startMonitoring>("startMonitoring");
    cls.method<&TrivelaTouchIDController::stopMonitoring>("stopMonitoring");
    cls.classMethod<&TrivelaTouchIDController::sharedInstance>("sharedInstance");
});
