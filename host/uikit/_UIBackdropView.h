#pragma once

#include "host/uikit/UIView.h"
#include "host/uikit/_UIBackdropViewSettings.h"

// A view that shows what lies below it blurred and tinted by its settings. One that autosizes keeps the
// size of its superview's bounds.
class _UIBackdropView : public UIView {
    TRIVELA_OBJECT(_UIBackdropView, UIView)
public:
    _UIBackdropView* initWithFrame(CGRect frame) override {
        UIView::initWithFrame(frame);
        return this;
    }
    _UIBackdropView* initWithFrameAutosizesToFitSuperviewSettings(CGRect frame, BOOL autosizes,
                                                                  Ref<_UIBackdropViewSettings> settings);
    _UIBackdropView* initWithSettings(Ref<_UIBackdropViewSettings> settings);
    _UIBackdropView* initWithStyle(NSInteger style);

    Ref<_UIBackdropViewSettings> inputSettings() const { return m_settings; }
    NSInteger style() const { return m_settings ? m_settings->style() : 0; }
    BOOL autosizesToFitSuperview() const { return m_autosizes; }
    void transitionToSettings(Ref<_UIBackdropViewSettings> settings);

    void didMoveToSuperview() override;

private:
    Ref<_UIBackdropViewSettings> m_settings;
    BOOL m_autosizes = NO;
};
