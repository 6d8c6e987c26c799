/*
 * Adds the gradient's four properties to the key paths that a CALayer can read, write and animate.
 * Presentation layers are built by copying the model and writing animated values by key path, so a
 * property must appear in the getter, the setter and copyModelTo to animate properly. Other key
 * paths go on to CALayer.
 */
#include "host/quartzcore/CAGradientLayer.h"

CAValue CAGradientLayer::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "colors")
        return CAValue::Colors(m_colors);
    if (keyPath == "locations")
        return CAValue::Numbers(m_locations);
    if (keyPath == "startPoint")
        return m_startPoint;
    if (keyPath == "endPoint")
        return m_endPoint;
    return CALayer::valueForKeyPath(keyPath);
}

bool CAGradientLayer::setValueForKeyPath(const CAValue& value, const std::string& keyPath) {
    // A value of the wrong kind fails this test and falls through to CALayer, which doesn't know
    // the key path and answers false, leaving the field as it was.
    if (keyPath == "colors" && value.get<CAValue::Colors>())
        return m_colors = *value.get<CAValue::Colors>(), true;
    if (keyPath == "locations" && value.get<CAValue::Numbers>())
        return m_locations = *value.get<CAValue::Numbers>(), true;
    if (keyPath == "startPoint" && value.get<CGPoint>())
        return m_startPoint = *value.get<CGPoint>(), true;
    if (keyPath == "endPoint" && value.get<CGPoint>())
        return m_endPoint = *value.get<CGPoint>(), true;
    return CALayer::setValueForKeyPath(value, keyPath);
}

void CAGradientLayer::copyModelTo(CALayer& other) const {
    CALayer::copyModelTo(other);
    // The cast requires the target to be a gradient layer as well; presentationLayerAtTime ensures
    // it by creating the target from this layer's own class.
    auto& gradient = static_cast<CAGradientLayer&>(other);
    gradient.m_colors = m_colors;
    gradient.m_locations = m_locations;
    gradient.m_startPoint = m_startPoint;
    gradient.m_endPoint = m_endPoint;
}

TRIVELA_CLASS(CAGradientLayer, [](ClassBuilder<CAGradientLayer>& cls) {
    cls.method<&CAGradientLayer::colors>("colors");
    cls.method<&CAGradientLayer::setColors>("setColors:");
    cls.method<&CAGradientLayer::locations>("locations");
    cls.method<&CAGradientLayer::setLocations>("setLocations:");
    cls.method<&CAGradientLayer::startPoint>("startPoint");
    cls.method<&CAGradientLayer::setStartPoint>("setStartPoint:");
    cls.method<&CAGradientLayer::endPoint>("endPoint");
    cls.method<&CAGradientLayer::setEndPoint>("setEndPoint:");
});
