/*
 * Turns a style number into a settings object of the matching class, filled with that style's
 * fixed values. The subclasses differ from the base in class only, as their values all come
 * through configure.
 */
#include "host/uikit/_UIBackdropViewSettings.h"

namespace {

// Widens the new object's reference to the base class, so one variable in the switch can hold any
// of the subclasses.
template <class T> Ref<_UIBackdropViewSettings> make() {
    return alloc<T>();
}

} // namespace

Ref<_UIBackdropViewSettings> _UIBackdropViewSettings::settingsForStyle(NSInteger style) {
    Ref<_UIBackdropViewSettings> settings;
    switch (style) {
    // Asking for 2030 gives a Dark object with blur radius 20, tint level 0.11, tint alpha 0.73
    // and saturation 1.7.
    case styleDark:
        settings = make<_UIBackdropViewSettingsDark>();
        settings->configure(style, true, 20, 0.11, 0.73, 1.7);
        break;
    case styleAdaptiveLight:
        settings = make<_UIBackdropViewSettingsAdaptiveLight>();
        settings->configure(style, false, 30, 0.97, 0.5, 1.8);
        break;
    case stylePasscodePaddle:
        settings = make<_UIBackdropViewSettingsPasscodePaddle>();
        settings->configure(style, true, 20, 0, 0.35, 1.3);
        break;
    case styleLight:
        settings = make<_UIBackdropViewSettingsLight>();
        settings->configure(style, false, 30, 1, 0.3, 1.8);
        break;
    // Any other number, 0 included, gets the base class with the same look as the fields' initial
    // values. The number asked for is kept, so style() returns it unchanged.
    default:
        settings = make<_UIBackdropViewSettings>();
        settings->configure(style, false, 20, 1, 0.3, 1.8);
        break;
    }
    return settings;
}

// Sets all six fields together. The last four arguments share one type, so the compiler does not
// catch two of them swapped: the order is radius, tint level, tint alpha, saturation.
void _UIBackdropViewSettings::configure(NSInteger style, bool dark, CGFloat blurRadius, CGFloat tintLevel,
                                        CGFloat tintAlpha, CGFloat saturation) {
    m_style = style;
    m_dark = dark;
    m_blurRadius = blurRadius;
    m_tintLevel = tintLevel;
    m_tintAlpha = tintAlpha;
    m_saturation = saturation;
}

TRIVELA_CLASS(_UIBackdropViewSettings, [](ClassBuilder<_UIBackdropViewSettings>& cls) {
    cls.classMethod<&_UIBackdropViewSettings::settingsForStyle>("settingsForStyle:");
    cls.method<&_UIBackdropViewSettings::style>("style");
    cls.method<&_UIBackdropViewSettings::blurRadius>("blurRadius");
    cls.method<&_UIBackdropViewSettings::grayscaleTintLevel>("grayscaleTintLevel");
    cls.method<&_UIBackdropViewSettings::grayscaleTintAlpha>("grayscaleTintAlpha");
});
TRIVELA_CLASS(_UIBackdropViewSettingsLight, [](ClassBuilder<_UIBackdropViewSettingsLight>&) {});
TRIVELA_CLASS(_UIBackdropViewSettingsDark, [](ClassBuilder<_UIBackdropViewSettingsDark>&) {});
TRIVELA_CLASS(_UIBackdropViewSettingsAdaptiveLight,
              [](ClassBuilder<_UIBackdropViewSettingsAdaptiveLight>&) {});
TRIVELA_CLASS(_UIBackdropViewSettingsPasscodePaddle,
              [](ClassBuilder<_UIBackdropViewSettingsPasscodePaddle>&) {});
