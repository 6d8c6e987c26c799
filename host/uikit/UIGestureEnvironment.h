#pragma once

#include "host/uikit/UIGestureRecognizer.h"

#include <functional>
#include <vector>

// Decides, for the recognisers that receive the touches of one gesture, which of them may recognise: the
// delegate and the view must let a recogniser begin, its failure requirements must have failed, and a
// recogniser that recognises makes the others fail unless a delegate lets the two recognise together.
class UIGestureEnvironment {
public:
    static UIGestureEnvironment& shared();

    // The recognisers taking part from now on; those still deciding from an earlier gesture stay.
    void add(const std::vector<Ref<UIGestureRecognizer>>& recognizers);
    const std::vector<Ref<UIGestureRecognizer>>& recognizers() const { return m_recognizers; }
    bool contains(const UIGestureRecognizer* recognizer) const;

    // A recogniser wants to begin or to be recognised: it does, waits, or fails.
    void requestState(UIGestureRecognizer& recognizer, NSInteger state);
    void recognizerFailed(UIGestureRecognizer& recognizer);
    // Called when every touch of the gesture went up or was cancelled: recognisers that are done reset.
    void touchesFinished();
    void resetFinished();
    void setTouchesActive(bool active) { m_touchesActive = active; }

    // Told when a recogniser that cancels touches in its view recognised.
    void setCancelTouchesHandler(std::function<void()> handler) { m_cancelTouches = std::move(handler); }
    static bool canRecognizeSimultaneously(UIGestureRecognizer& a, UIGestureRecognizer& b);

private:
    static bool controlTakesTap(UIGestureRecognizer& recognizer);
    bool shouldBegin(UIGestureRecognizer& recognizer) const;
    void commit(UIGestureRecognizer& recognizer, NSInteger state);
    void fail(UIGestureRecognizer& recognizer);
    void releaseWaiters();

    std::vector<Ref<UIGestureRecognizer>> m_recognizers;
    std::function<void()> m_cancelTouches;
    bool m_touchesActive = false;
};
