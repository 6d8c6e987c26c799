#pragma once

#include "host/audiotoolbox/SystemSoundLog.h"
#include "host/foundation/SystemLog.h"
#include "host/uikit/UIButton.h"
#include "host/uikit/UILabel.h"
#include "tests/tweak/panel/PanelOpenCloseProbe.h"
#include "tweak/ExtensionInterface.h"
#include "tweak/core/PasscodeDigest.h"

#include <algorithm>
#include <string>
#include <vector>

// The sound the lock plays for a wrong passcode or an unknown finger.
inline constexpr SystemSoundID vibration = 4095;

// A locked panel as the user meets it: opened by a tap on the status item, its lock pages found by their
// tags, its keys and buttons pressed by touch.
class LockProbe : public PanelOpenCloseProbe {
public:
    static constexpr NSInteger askPage = lockViews::askPageTag;
    static constexpr NSInteger touchIDPage = lockViews::touchIDPageTag;
    static constexpr NSInteger keypadPage = lockViews::keypadPageTag;

    explicit LockProbe(SimulatedDevice& device) : PanelOpenCloseProbe(device), m_device(device) {}

    // Boots the device with the lock on and the passcode 1234 stored, then opens the panel by touch.
    void bootLocked(const std::string& deviceName, const std::string& extraSettings = "") {
        m_device.run("device " + deviceName + "\nsettings {\"enable\": true, \"pass\": true" + extraSettings +
                     "}\npasscode 1234\nboot\nwait 1");
        openLocked();
    }
    void openLocked() {
        openByTouch();
        m_device.run("wait 1");
    }

    Ref<UIView> page(NSInteger tag) const { return child(container(), tag); }
    Ref<UIView> part(NSInteger pageTag, NSInteger tag) const { return child(page(pageTag), tag); }
    Ref<UIView> key(int digit) const { return part(keypadPage, digit == 0 ? 100 : 10 * digit); }
    Ref<UIView> dot(int index) const { return part(keypadPage, index); }
    std::string message(NSInteger pageTag) const { return cast<UILabel>(id(part(pageTag, -1)))->text(); }
    std::string title(NSInteger pageTag, NSInteger tag) const {
        return cast<UIButton>(id(part(pageTag, tag)))->titleForState(UIControlStateNormal);
    }
    int filledDots() const {
        int filled = 0;
        for (int i = 1; i <= 4; ++i)
            filled += dot(i)->layer()->name().empty() ? 0 : 1;
        return filled;
    }

    void type(const std::string& digits, double pause = 0.3) {
        for (char digit : digits) {
            tapView(key(digit - '0'));
            m_device.run("wait " + std::to_string(pause));
        }
    }
    void tapPart(NSInteger pageTag, NSInteger tag) { tapView(part(pageTag, tag)); }

    bool unlocked() const { return logCount("<Trivela> Trivela UI unlocked!") > 0; }
    static long logCount(const std::string& line) {
        const auto& lines = SystemLog::shared().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    static long soundCount(SystemSoundID sound) {
        const auto& plays = SystemSoundLog::shared().plays();
        return std::count_if(plays.begin(), plays.end(),
                             [&](const auto& play) { return play.sound == sound; });
    }

private:
    SimulatedDevice& m_device;
};
