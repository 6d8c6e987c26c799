/*
 * Gives fixed answers to gesture and touch questions, whatever the arguments: yes to beginning,
 * receiving and sharing a touch, no to cancelling one. The registration at the end ties each
 * method to the selector the runtime looks up.
 */
#include "tweak/panel/actions/swipeController.h"

BOOL swipeController::gestureRecognizerShouldBegin(const id&) const {
    return YES;
}

// UIKit lets two recognisers run together as soon as one delegate agrees, so this answer is enough
// whatever the other one says.
BOOL swipeController::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(const id&,
                                                                                          const id&) const {
    return YES;
}

BOOL swipeController::gestureRecognizerShouldReceiveTouch(const id&, const id&) const {
    return YES;
}

BOOL swipeController::touchesShouldBeginWithEventInContentView(const UITouchSet&, const id&,
                                                               const id&) const {
    return YES;
}

BOOL swipeController::touchesShouldCancelInContentView(const id&) const {
    return NO;
}

// The selector strings are what callers match, colons included: a C++ method can be renamed
// freely, its string cannot.
TRIVELA_CLASS(swipeController, [](ClassBuilder<swipeController>& cls) {
    cls.method<&swipeController::gestureRecognizerShouldBegin>("gestureRecognizerShouldBegin:");
    cls.method<&swipeController::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer>(
        "gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:");
    cls.method<&swipeController::gestureRecognizerShouldReceiveTouch>(
        "gestureRecognizer:shouldReceiveTouch:");
    cls.method<&swipeController::touchesShouldBeginWithEventInContentView>(
        "touchesShouldBegin:withEvent:inContentView:");
    cls.method<&swipeController::touchesShouldCancelInContentView>("touchesShouldCancelInContentView:");
});
