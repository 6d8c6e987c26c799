#pragma once

#include "host/runtime/Runtime.h"

// The look of a backdrop view, chosen by style number as on the device: 2030 dark, 2060 adaptive light,
// 3900 the passcode paddle. The renderer blurs what lies below by the radius, then lays the tint over it.
class _UIBackdropViewSettings : public NSObject {
    TRIVELA_OBJECT(_UIBackdropViewSettings, NSObject)
public:
    static constexpr NSInteger styleLight = 2020;
    static constexpr NSInteger styleDark = 2030;
    static constexpr NSInteger styleAdaptiveLight = 2060;
    static constexpr NSInteger stylePasscodePaddle = 3900;

    // Settings of the class that draws that style, whichever settings class is asked.
    static Ref<_UIBackdropViewSettings> settingsForStyle(NSInteger style);

    NSInteger style() const { return m_style; }
    BOOL isDark() const { return m_dark; }
    CGFloat blurRadius() const { return m_blurRadius; }
    CGFloat grayscaleTintLevel() const { return m_tintLevel; }
    CGFloat grayscaleTintAlpha() const { return m_tintAlpha; }
    CGFloat saturationDeltaFactor() const { return m_saturation; }

protected:
    void configure(NSInteger style, bool dark, CGFloat blurRadius, CGFloat tintLevel, CGFloat tintAlpha,
                   CGFloat saturation);

private:
    NSInteger m_style = 0;
    bool m_dark = false;
    CGFloat m_blurRadius = 20;
    CGFloat m_tintLevel = 1;
    CGFloat m_tintAlpha = 0.3;
    CGFloat m_saturation = 1.8;
};

class _UIBackdropViewSettingsLight : public _UIBackdropViewSettings {
    TRIVELA_OBJECT(_UIBackdropViewSettingsLight, _UIBackdropViewSettings)
};

class _UIBackdropViewSettingsDark : public _UIBackdropViewSettings {
    TRIVELA_OBJECT(_UIBackdropViewSettingsDark, _UIBackdropViewSettings)
};

class _UIBackdropViewSettingsAdaptiveLight : public _UIBackdropViewSettings {
    TRIVELA_OBJECT(_UIBackdropViewSettingsAdaptiveLight, _UIBackdropViewSettings)
};

class _UIBackdropViewSettingsPasscodePaddle : public _UIBackdropViewSettings {
    TRIVELA_OBJECT(_UIBackdropViewSettingsPasscodePaddle, _UIBackdropViewSettings)
};
