#pragma once

#include "host/runtime/Runtime.h"

#include <string>

enum UIDeviceOrientation : NSInteger {
    UIDeviceOrientationUnknown = 0,
    UIDeviceOrientationPortrait = 1,
    UIDeviceOrientationPortraitUpsideDown = 2,
    UIDeviceOrientationLandscapeLeft = 3,
    UIDeviceOrientationLandscapeRight = 4,
    UIDeviceOrientationFaceUp = 5,
    UIDeviceOrientationFaceDown = 6,
};

enum UIUserInterfaceIdiom : NSInteger {
    UIUserInterfaceIdiomPhone = 0,
    UIUserInterfaceIdiomPad = 1,
};

inline const std::string UIDeviceOrientationDidChangeNotification =
    "UIDeviceOrientationDidChangeNotification";

// The device: model name and system version (set up at boot from the profile) and its orientation.
class UIDevice : public NSObject {
    TRIVELA_OBJECT(UIDevice, NSObject)
public:
    static Ref<UIDevice> currentDevice();
    static void setUp(const std::string& model, const std::string& systemVersion);

    const std::string& model() const { return m_model; }
    const std::string& name() const { return m_model; }
    const std::string& systemVersion() const { return m_systemVersion; }

    NSInteger orientation() const { return m_orientation; }
    // The device turned (the simulator's rotation): a change posts UIDeviceOrientationDidChangeNotification,
    // with the device as object, while anyone generates orientation notifications.
    void setOrientation(NSInteger orientation);
    void beginGeneratingDeviceOrientationNotifications() { ++m_orientationObservers; }
    void endGeneratingDeviceOrientationNotifications();
    BOOL isGeneratingDeviceOrientationNotifications() const { return m_orientationObservers > 0; }

private:
    std::string m_model = "iPad";
    std::string m_systemVersion = "8.1";
    NSInteger m_orientation = UIDeviceOrientationPortrait;
    int m_orientationObservers = 0;
};
