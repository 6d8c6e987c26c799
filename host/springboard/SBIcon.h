#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// A home-screen icon. Only app icons answer `application`, and only folder icons answer `folder`.
class SBIcon : public NSObject {
    TRIVELA_OBJECT(SBIcon, NSObject)
public:
    virtual std::string nodeIdentifier() const = 0;
    virtual std::string displayName() const = 0;
    // The badge as a number: 0 when there is none.
    virtual NSInteger badgeValue() const = 0;
    // The text the badge shows; empty when there is none.
    virtual std::string badgeText() const = 0;
    // The device path of the icon's image; empty when it has none.
    virtual std::string iconImagePath() const = 0;
    virtual BOOL isFolderIcon() const { return NO; }
};
