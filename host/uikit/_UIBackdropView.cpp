/*
 * Sets up a backdrop view and keeps it fitted to its superview. The initialisers form a chain: a
 * style number becomes settings, and settings go to the full initialiser with an empty frame and
 * autosizing on.
 */
#include "host/uikit/_UIBackdropView.h"

_UIBackdropView*
_UIBackdropView::initWithFrameAutosizesToFitSuperviewSettings(CGRect frame, BOOL autosizes,
                                                              Ref<_UIBackdropViewSettings> settings) {
    initWithFrame(frame);
    m_autosizes = autosizes;
    // Null settings become those of style 0, so a view made through this initialiser always has
    // some.
    m_settings = settings ? settings : _UIBackdropViewSettings::settingsForStyle(0);
    if (autosizes)
        setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    return this;
}

_UIBackdropView* _UIBackdropView::initWithSettings(Ref<_UIBackdropViewSettings> settings) {
    return initWithFrameAutosizesToFitSuperviewSettings(CGRectZero, YES, std::move(settings));
}

_UIBackdropView* _UIBackdropView::initWithStyle(NSInteger style) {
    return initWithSettings(_UIBackdropViewSettings::settingsForStyle(style));
}

void _UIBackdropView::transitionToSettings(Ref<_UIBackdropViewSettings> settings) {
    // Null keeps the current settings; otherwise the new ones replace them at once, with no
    // animation.
    if (settings)
        m_settings = std::move(settings);
}

void _UIBackdropView::didMoveToSuperview() {
    Ref<UIView> superview = this->superview();
    // Gives the first fit, which a view starting from an empty frame needs; the autoresizing mask
    // only follows later changes. On removal the superview is null and the frame stays as it was.
    if (m_autosizes && superview)
        setFrame(superview->bounds());
}

TRIVELA_CLASS(_UIBackdropView, [](ClassBuilder<_UIBackdropView>& cls) {
    cls.method<&_UIBackdropView::initWithFrameAutosizesToFitSuperviewSettings>(
        "initWithFrame:autosizesToFitSuperview:settings:");
    cls.method<&_UIBackdropView::initWithSettings>("initWithSettings:");
    cls.method<&_UIBackdropView::initWithStyle>("initWithStyle:");
    cls.method<&_UIBackdropView::inputSettings>("inputSettings");
    cls.method<&_UIBackdropView::style>("style");
    cls.method<&_UIBackdropView::autosizesToFitSuperview>("autosizesToFitSuperview");
    cls.method<&_UIBackdropView::transitionToSettings>("transitionToSettings:");
});
