/*
 * Makes one centred label, coloured for the `light` setting, that covers the tile area when there
 * is nothing to list.
 */
#include "tweak/panel/PanelEmptyState.h"

#include "host/uikit/UILabel.h"
#include "tweak/core/Localization.h"
#include "tweak/core/SettingsStore.h"

Ref<UILabel> panelEmptyLabel(CGRect tileAreaFrame) {
    bool light = settingsStore::boolValue("light");
    Ref<UILabel> label = alloc<UILabel>();
    // The label goes inside the tile area, so only the size is taken over and the origin is zero.
    label->initWithFrame(CGRectMake(0, 0, tileAreaFrame.size.width, tileAreaFrame.size.height));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setNumberOfLines(4);
    label->setTextColor(light ? UIColor::blackColor() : UIColor::whiteColor());
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 16));
    label->setText(
        Translator(settingsStore::boolValue("badge") ? "no_running_apps" : "no_badge").value_or(""));
    return label;
}
