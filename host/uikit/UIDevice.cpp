/*
 * Keeps one shared device object whose model, system version and orientation the rest of the
 * program reads. setUp() fills in the two strings, and setOrientation() stores a turn and
 * announces it only while the count of begin calls exceeds that of end calls.
 */
#include "host/uikit/UIDevice.h"

#include "host/foundation/NSNotificationCenter.h"

Ref<UIDevice> UIDevice::currentDevice() {
    static Ref<UIDevice> device = alloc<UIDevice>();
    return device;
}

void UIDevice::setUp(const std::string& model, const std::string& systemVersion) {
    Ref<UIDevice> device = currentDevice();
    device->m_model = model;
    device->m_systemVersion = systemVersion;
}

void UIDevice::setOrientation(NSInteger orientation) {
    if (orientation == m_orientation)
        return;
    // Stored before posting, so an observer that reads orientation() sees the new value.
    m_orientation = orientation;
    if (isGeneratingDeviceOrientationNotifications())
        NSNotificationCenter::defaultCenter()->postNotificationName(UIDeviceOrientationDidChangeNotification,
                                                                    id(this));
}

void UIDevice::endGeneratingDeviceOrientationNotifications() {
    // Stops at zero, so a surplus end call cannot cancel a later begin.
    if (m_orientationObservers > 0)
        --m_orientationObservers;
}

// setUp and setOrientation are not registered here, so these selectors only read the orientation.
TRIVELA_CLASS(UIDevice, [](ClassBuilder<UIDevice>& cls) {
    cls.classMethod<&UIDevice::currentDevice>("currentDevice");
    cls.method<&UIDevice::model>("model");
    cls.method<&UIDevice::name>("name");
    cls.method<&UIDevice::systemVersion>("systemVersion");
    cls.method<&UIDevice::orientation>("orientation");
    cls.method<&UIDevice::beginGeneratingDeviceOrientationNotifications>(
        "beginGeneratingDeviceOrientationNotifications");
    cls.method<&UIDevice::endGeneratingDeviceOrientationNotifications>(
        "endGeneratingDeviceOrientationNotifications");
    cls.method<&UIDevice::isGeneratingDeviceOrientationNotifications>(
        "isGeneratingDeviceOrientationNotifications");
});
