/*
 * Sets the clock hands going from the current time. liveClock stores the time and the start angles
 * in globals, looks up the clock tile under the panel and gives each hand an endless rotation. The
 * angles pass through the DegreesToNumber: message, so the object receiving liveClock must answer
 * it too.
 */
#include "tweak/panel/tiles/LiveClock.h"

#include "host/foundation/WallClock.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/panel/PanelTags.h"

#include <cmath>
#include <cstdlib>

namespace {

CGFloat clockField(const char* pattern) {
    return std::strtof(WallClock::current().format(pattern).c_str(), nullptr);
}

// Null whenever the panel, its container or the tile is absent; the search covers only the
// container's first subview.
Ref<UIView> clockTile() {
    Ref<UIView> panel = window ? window->viewWithTag(panelTag) : nullptr;
    Ref<UIView> container = panel ? panel->viewWithTag(containerTag) : nullptr;
    if (!container || container->subviews().empty())
        return nullptr;
    return container->subviews().front()->viewWithTag(clockTileTag);
}

void rotateHand(const id& springBoard, const Ref<UIView>& hand, CGFloat startAngle, double period) {
    if (!hand)
        return;
    Ref<CABasicAnimation> rotation = CABasicAnimation::withKeyPath("transform.rotation.z");
    rotation->setFromValue(send<CAValue>(springBoard, "DegreesToNumber:", double(startAngle)));
    // A full turn ends where it began, so the repeats join without a jump.
    rotation->setToValue(send<CAValue>(springBoard, "DegreesToNumber:", double(startAngle + 360)));
    rotation->setDuration(period);
    rotation->setRepeatCount(HUGE_VALF);
    rotation->setRemovedOnCompletion(NO);
    rotation->setFillMode(kCAFillModeForwards);
    // Adding under the same key replaces the hand's earlier rotation, so repeated calls do not
    // pile up.
    hand->layer()->addAnimationForKey(rotation, "rotate");
}

} // namespace

// At 3:20:30 the second hand starts at 180 degrees, the minute hand at 120 + 3 = 123 and the hour
// hand at 90 + 10 = 100. The globals are updated even when there is no tile to turn.
void liveClock(id self, SEL) {
    ss = clockField("ss");
    lastRotation = ss * 6;
    mm = clockField("mm");
    lastRotation1 = mm * 6 + ss / 10;
    // "hh" is the 12-hour clock, 01 to 12: noon and midnight count as 0.
    hh = clockField("hh");
    if (hh >= 12)
        hh -= 12;
    lastRotation2 = hh * 30 + mm * 0.5;

    Ref<UIView> tile = clockTile();
    if (!tile)
        return;
    // The periods are one turn in seconds: a minute, an hour and twelve hours.
    rotateHand(self, tile->viewWithTag(secondHandTag), lastRotation, 60);
    rotateHand(self, tile->viewWithTag(minuteHandTag), lastRotation1, 3600);
    rotateHand(self, tile->viewWithTag(hourHandTag), lastRotation2, 43200);
}

double DegreesToRadians(id, SEL, double degrees) {
    return float(degrees * M_PI / 180);
}

CAValue DegreesToNumber(id, SEL, double degrees) {
    return CGFloat(float(degrees * M_PI / 180));
}
