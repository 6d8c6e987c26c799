#pragma once

#include "host/uikit/UISwipeGestureRecognizer.h"
#include "host/uikit/UITouch.h"

// The delegate of the tiles' pan recognisers: it lets them run alongside the tile area's own recognisers,
// so that a vertical drag moves a tile while a sideways one scrolls. It has no state of its own.
class swipeController : public UISwipeGestureRecognizer {
    TRIVELA_OBJECT(swipeController, UISwipeGestureRecognizer)
public:
    BOOL gestureRecognizerShouldBegin(const id& recognizer) const;
    BOOL gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(const id& recognizer,
                                                                             const id& other) const;
    BOOL gestureRecognizerShouldReceiveTouch(const id& recognizer, const id& touch) const;
    BOOL touchesShouldBeginWithEventInContentView(const UITouchSet& touches, const id& event,
                                                  const id& contentView) const;
    BOOL touchesShouldCancelInContentView(const id& contentView) const;
};
