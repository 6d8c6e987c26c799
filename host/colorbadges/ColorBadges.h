#pragma once

#include "host/runtime/Runtime.h"

// Another package's class: it gives each badge its icon's colour. The class exists in a process only when
// the package is installed, which the simulator decides before anything first looks the class up.
class ColorBadges : public NSObject {
    TRIVELA_OBJECT(ColorBadges, NSObject)
public:
    // The colour for an icon without a readable image: the stock badge red.
    static constexpr int fallbackColor = 0xFF3B30;

    static void setInstalled(bool installed);
    static bool installed();
    // The package's own switches, on and off by default as the package ships.
    static void setEnabled(bool enabled);
    static void setBordersEnabled(bool enabled);

    static Ref<ColorBadges> sharedInstance();
    static BOOL isEnabled();
    static BOOL areBordersEnabled();
    // Whether white reads better than black on a colour 0xRRGGBB.
    static BOOL isDarkColor(int color);

    // The icon's image averaged to one colour, 0xRRGGBB, transparent pixels left out.
    int colorForIcon(const id& icon) const;
};
