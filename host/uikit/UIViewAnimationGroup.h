#pragma once

#include "host/quartzcore/CALayer.h"
#include "host/uikit/UIView.h"

// One animation block of UIView: the delegate of every layer animation that its changes made. Its
// completion runs when the last of them stopped, finished only when all of them finished. Blocks nest;
// the innermost open block records the changes.
class UIViewAnimationGroup : public NSObject {
    TRIVELA_OBJECT(UIViewAnimationGroup, NSObject)
public:
    // Runs the block with its changes recorded; a duration of 0 or less makes plain changes. The completion
    // (which may be empty) runs on a later turn of the run loop, never inside this call.
    static void run(NSTimeInterval duration, NSTimeInterval delay, NSUInteger options,
                    const UIViewAnimations& animations, UIViewCompletion completion);
    static void runWithoutAnimation(const UIViewAnimations& actions);
    static void setEnabled(bool enabled);
    static bool isEnabled();

    // The block recording changes now; null outside blocks.
    static UIViewAnimationGroup* current();
    // A plain change of a key path ends the view animation running on it, unfinished. Animations that
    // were added to the layer directly are left running.
    static void endViewAnimation(CALayer& layer, const std::string& keyPath);
    // Views that a block animates take no touches while it runs, unless the block allowed them.
    static bool blocksInteraction(const CALayer& layer);

    bool beginsFromCurrentState() const { return m_options & UIViewAnimationOptionBeginFromCurrentState; }
    void record(CALayer& layer, const std::string& keyPath, const CAValue& from, const CAValue& to);
    void animationDidStopFinished(Ref<CAAnimation> animation, BOOL finished);

private:
    void close();
    void completeIfDone();

    NSTimeInterval m_duration = 0;
    NSTimeInterval m_delay = 0;
    NSUInteger m_options = 0;
    UIViewCompletion m_completion;
    int m_pending = 0;
    bool m_finished = true;
    bool m_closed = false;
    bool m_completed = false;
    std::vector<const CAAnimation*> m_superseded;
};
