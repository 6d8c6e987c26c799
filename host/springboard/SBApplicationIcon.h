#pragma once

#include "host/springboard/SBIcon.h"

class SBApplication;

// The icon of an app; its node identifier is the app's bundle identifier.
class SBApplicationIcon : public SBIcon {
    TRIVELA_OBJECT(SBApplicationIcon, SBIcon)
public:
    SBApplicationIcon* initWithApplication(SBApplication* application);

    Ref<SBApplication> application() const;
    std::string nodeIdentifier() const override;
    std::string displayName() const override;
    NSInteger badgeValue() const override;
    std::string badgeText() const override;
    std::string iconImagePath() const override;

private:
    Ref<SBApplication> m_application;
};
