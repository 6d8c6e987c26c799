#pragma once

#include "host/passkit/PKFingerprintGlyphView.h"

#include <functional>

// The Touch ID glyph. Its state animations move the shape layers of its fingerprint view, each through
// PKFingerprintGlyphView's _setProgress:withDuration:forShapeLayerAtIndex: sent through the runtime, so a
// hook of that method paces every one of them.
class PKGlyphView : public UIView {
    TRIVELA_OBJECT(PKGlyphView, UIView)
public:
    enum State : NSInteger {
        StateIdle = 0,     // the fingerprint drawn
        StateScanning = 1, // a finger is being read: the ridges half drawn
        StateDone = 6,     // matched: the ridges drawn away and the match ring drawn
    };
    // Another state number shows as idle.

    // The duration of a state animation, before any hook changes it.
    static constexpr NSTimeInterval stateAnimationDuration = 0.3;

    PKGlyphView* initWithStyle(NSInteger style);
    UIView* initWithFrame(CGRect frame) override;

    NSInteger style() const { return m_style; }
    // Black ridges over faint grey tracks until set; nil leaves the drawing as it is.
    Ref<UIColor> primaryColor() const { return m_primaryColor; }
    void setPrimaryColor(Ref<UIColor> color);
    void setSecondaryColor(Ref<UIColor> color);

    NSInteger state() const { return m_state; }
    // The completion runs once, on the run loop, when the last of the fingerprint's progress animations
    // under way ends (on the next turn when not animated), however a hook changed their durations.
    void setStateAnimatedCompletionHandler(NSInteger state, BOOL animated, std::function<void()> completion);

    Ref<PKFingerprintGlyphView> fingerprintView() const { return m_fingerprint; }

private:
    static CGFloat progressFor(NSInteger state, NSUInteger shapeLayer);

    NSInteger m_style = 0;
    NSInteger m_state = StateIdle;
    Ref<UIColor> m_primaryColor;
    Ref<UIColor> m_secondaryColor;
    Ref<PKFingerprintGlyphView> m_fingerprint;
};
