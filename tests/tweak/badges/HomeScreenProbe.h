#pragma once

#include "host/quartzcore/CALayer.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconBadgeView.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SBIconViewMap.h"
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Stock apps of the simulated devices that the badge tests badge.
inline const std::string mail = "com.apple.mobilemail";
inline const std::string messages = "com.apple.MobileSMS";
inline const std::string notes = "com.apple.mobilenotes";

// What the extension did to the home screen of a booted simulated device: the badge list it keeps, and
// the icon views, badges and dots that SpringBoard shows in this process.
class HomeScreenProbe {
public:
    explicit HomeScreenProbe(SimulatedDevice& device) : m_device(device) {}

    std::vector<std::string> datas() const {
        return m_device.extension().at("datas").get<std::vector<std::string>>();
    }
    Ref<SBIconView> iconView(const std::string& identifier) const {
        Ref<SBIcon> icon =
            SBIconController::sharedInstance()->model()->expectedIconForDisplayIdentifier(identifier);
        return SBIconViewMap::homescreenMap()->viewForIcon(icon.get());
    }
    Ref<SBIconBadgeView> badgeView(const std::string& identifier) const {
        return iconView(identifier)->badgeView();
    }
    Ref<UIView> dot(const std::string& identifier) const { return iconView(identifier)->viewWithTag(1953); }
    // The dot's alpha as it shows now, through any running animation.
    static CGFloat shownAlpha(const Ref<UIView>& view) {
        return view->layer()->presentationValueForKeyPath("opacity", CACurrentMediaTime()).number();
    }

private:
    SimulatedDevice& m_device;
};
