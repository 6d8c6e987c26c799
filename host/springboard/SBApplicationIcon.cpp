/*
 * Answers an icon's questions from its app, keeping no copies, so a changed badge shows at the
 * next read.
 */
#include "host/springboard/SBApplicationIcon.h"

#include "host/springboard/SBApplication.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBApplicationIcon, [](ClassBuilder<SBApplicationIcon>& cls) {
    cls.method<&SBApplicationIcon::application>("application");
});

SBApplicationIcon* SBApplicationIcon::initWithApplication(SBApplication* application) {
    // A strong reference: the app lives at least as long as its icon. The other methods use it
    // unchecked, so it must not be null.
    m_application = application;
    return this;
}

Ref<SBApplication> SBApplicationIcon::application() const {
    return m_application;
}

std::string SBApplicationIcon::nodeIdentifier() const {
    return m_application->bundleIdentifier();
}

std::string SBApplicationIcon::displayName() const {
    return m_application->displayName();
}

// A text badge such as "New" gives 0 here, though badgeText() still returns it.
NSInteger SBApplicationIcon::badgeValue() const {
    return m_application->badgeNumber();
}

std::string SBApplicationIcon::badgeText() const {
    return m_application->badgeText();
}

std::string SBApplicationIcon::iconImagePath() const {
    return m_application->iconPath();
}
