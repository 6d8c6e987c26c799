/*
 * Turns key taps into a four-digit passcode and reacts to the verdict. The state is kept in the
 * dots' layer names: an empty name is a free dot, and dots fill from first to last. tapNumber
 * fills the next one, and the fourth dot's animation ends in check, which sends unlockTrivela: or
 * tryAgain:. tryAgain resets the page and starts the shake, whose swings send each other in a
 * chain. The button under the keys empties dots from the back.
 */
#include "tweak/lock/Keypad.h"

#include "host/audiotoolbox/AudioServices.h"
#include "host/uikit/UIButton.h"
#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UILabel.h"
#include "tweak/core/Localization.h"
#include "tweak/core/PasscodeDigest.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/lock/LockViews.h"
#include "tweak/visual/AnimationDuration.h"
#include "tweak/visual/PanelStyle.h"

#include <array>

namespace {

constexpr SystemSoundID keyClickSound = 1104;

using Dots = std::array<Ref<UIView>, lockViews::passcodeLength>;

Ref<UIColor> fillColor() {
    return panelStyle::textColor(settingsStore::boolValue("light"));
}

// Missing dots make a page that cannot take digits.
std::optional<Dots> dotsOf(const Ref<UIView>& page) {
    Dots dots;
    for (int i = 0; i < lockViews::passcodeLength; ++i) {
        dots[i] = lockViews::part(page, lockViews::firstDotTag + i);
        if (!dots[i])
            return std::nullopt;
    }
    return dots;
}

Ref<UIButton> cancelButton(const Ref<UIView>& page) {
    return cast<UIButton>(id(lockViews::part(page, lockViews::cancelButtonTag)));
}

void setTitle(const Ref<UIButton>& button, const char* key) {
    if (button)
        button->setTitleForState(Translator(key).value_or(""), UIControlStateNormal);
}

void fadeBackground(const Ref<UIView>& view, Ref<UIColor> color, CGFloat seconds) {
    UIView::animateWithDurationAnimations(animationDuration(seconds),
                                          [&] { view->setBackgroundColor(color); });
}

// The key keeps taking touches while it flashes: the same digit twice at a typing pace ("1111") counts twice.
void flash(const Ref<UIView>& key) {
    Ref<UIColor> fill = fillColor();
    // UIKit runs the animations block before this call returns, so it may capture fill by
    // reference. The completion runs later and therefore holds the key by value.
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        animationDuration(0.1), 0, UIViewAnimationOptionAllowUserInteraction,
        [&] { key->setBackgroundColor(fill); },
        [key](BOOL) {
            UIView::animateWithDurationDelayOptionsAnimationsCompletion(
                animationDuration(0.1), 0, UIViewAnimationOptionAllowUserInteraction,
                [&] { key->setBackgroundColor(UIColor::clearColor()); }, nullptr);
        });
}

// The four digits are judged together, only here. Their names are cleared whatever the outcome: after the
// check the digits are kept nowhere.
void check(const id& springBoard, const Ref<UIView>& page) {
    std::optional<Dots> dots = dotsOf(page);
    if (!dots)
        return;
    std::string digits;
    for (const Ref<UIView>& dot : *dots) {
        // The dots come in tag order, which is the order of typing: 1, 2, 3, 4 gives "1234".
        digits += dot->layer()->name();
        dot->layer()->setName("");
    }
    // A panel closed before its fourth dot filled is not unlocked, nor is the next one.
    if (!lockViews::isShownPage(page))
        return;
    std::string stored = settingsStore::stringValue("password").value_or("");
    bool matches = passcodeMatchesDigest(digits, stored);
    if (matches)
        return send<void>(springBoard, "unlockTrivela:", int(lockViews::keypadPageTag));
    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
    send<void>(springBoard, "tryAgain:", id(page));
    // The names are empty again, so the button under the keys would now close the panel and its
    // title has to say so.
    setTitle(cancelButton(page), "cancel");
}

} // namespace

void tapNumber(id self, SEL, id recognizer) {
    AudioServicesPlaySystemSound(keyClickSound);
    Ref<UIGestureRecognizer> tap = cast<UIGestureRecognizer>(recognizer);
    Ref<UIView> key = tap ? tap->view() : nullptr;
    if (!key)
        return;
    // Comes before the search for a free dot, so a key also flashes when its digit is not taken.
    flash(key);
    Ref<UIView> page = key->superview();
    std::optional<Dots> dots = dotsOf(page);
    if (!dots)
        return;
    // Undoes the tags given in KeypadPage.cpp: 70 / 10 % 10 is 7, and the zero key's 100 / 10 % 10
    // is 0.
    int digit = static_cast<int>(key->tag() / 10) % 10;
    Ref<UIButton> button = cancelButton(page);
    if (button)
        button->setTitleColorForState(fillColor(), UIControlStateNormal);

    // Stops at the first free dot. When all four are taken, the loop runs out and the digit is
    // dropped, so a fifth tap cannot alter the four that wait for their check.
    for (int i = 0; i < lockViews::passcodeLength; ++i) {
        Ref<UIView> dot = (*dots)[i];
        if (!dot->layer()->name().empty())
            continue;
        // Set at once, not when the animation ends, so a quick second tap already sees this dot as
        // taken and goes to the next.
        dot->layer()->setName(std::to_string(digit));
        Ref<UIColor> fill = fillColor();
        bool last = i == lockViews::passcodeLength - 1;
        UIView::animateWithDurationAnimationsCompletion(
            animationDuration(0.2), [&] { dot->setBackgroundColor(fill); },
            [self, page, last](BOOL) {
                if (last)
                    check(self, page);
            });
        if (i == 0)
            setTitle(button, "delete");
        return;
    }
}

void dismisTrivelaUIorDelete(id self, SEL, id buttonObject) {
    Ref<UIButton> button = cast<UIButton>(buttonObject);
    Ref<UIView> page = button ? button->superview() : nullptr;
    std::optional<Dots> dots = dotsOf(page);
    // Four digits wait for their check: the keypad takes no key until it has answered, or a delete and a
    // new digit would join the digits judged.
    if (dots && !dots->back()->layer()->name().empty())
        return;
    // Starts at the third dot, since a filled fourth has returned above. With two digits typed,
    // index 2 is empty and skipped, and index 1 is cleared.
    for (int i = lockViews::passcodeLength - 2; dots && i >= 0; --i) {
        Ref<UIView> dot = (*dots)[i];
        if (dot->layer()->name().empty())
            continue;
        dot->layer()->setName("");
        fadeBackground(dot, UIColor::clearColor(), 0.2);
        // The first dot was the last one filled, so the next press closes the panel.
        if (i == 0)
            setTitle(button, "cancel");
        return;
    }
    // Reached when no digit is typed, and also when the button's page has no full set of dots.
    send<void>(self, "dismisTrivelaUI");
}

void tryAgain(id self, SEL, id pageObject) {
    Ref<UIView> page = cast<UIView>(pageObject);
    if (Ref<UILabel> message = cast<UILabel>(id(lockViews::part(page, lockViews::messageTag))))
        message->setText(Translator("try").value_or(""));
    if (std::optional<Dots> dots = dotsOf(page)) {
        UIView::animateWithDurationAnimations(animationDuration(0.2), [&] {
            for (const Ref<UIView>& dot : *dots) {
                dot->setBackgroundColor(UIColor::clearColor());
                dot->layer()->setName("");
            }
        });
    }
    // The first swing goes 50 points to the left; the countdown of 50 sets the length of the
    // swings after it.
    send<void>(self, "animateError:duration:first:sign:", pageObject, 50, 50, -1);
}

void animateErrorDurationFirstSign(id self, SEL, id pageObject, int step, int countdown, int direction) {
    Ref<UIView> page = cast<UIView>(pageObject);
    std::optional<Dots> dots = dotsOf(page);
    if (!dots)
        return;
    // From 50, 50, -1 the moves are -50, +90, -70, +50, -30 and +10, which put the dots at -50,
    // +40, -30, +20, -10 and 0 from their start.
    CGFloat dx = CGFloat(step) * CGFloat(direction);
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.1),
        [&] {
            for (const Ref<UIView>& dot : *dots) {
                CGRect frame = dot->frame();
                // Each swing adds to the frame it finds, so the dots come back to their place only
                // when the whole chain runs.
                frame.origin.x += dx;
                dot->setFrame(frame);
            }
        },
        [self, pageObject, countdown, direction](BOOL) {
            // The next step is the present offset plus the next one: at countdown 50 the dots
            // stand 50 to one side and must reach 40 on the other, 2 * 50 - 10 = 90. Change the
            // start values or this formula together, or the dots end off centre.
            if (countdown > 0)
                send<void>(self, "animateError:duration:first:sign:", pageObject, 2 * countdown - 10,
                           countdown - 10, -direction);
        });
}
