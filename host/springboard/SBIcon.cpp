#include "host/springboard/SBIcon.h"

TRIVELA_CLASS(SBIcon, [](ClassBuilder<SBIcon>& cls) {
    cls.method<&SBIcon::nodeIdentifier>("nodeIdentifier");
    cls.method<&SBIcon::displayName>("displayName");
    cls.method<&SBIcon::badgeValue>("badgeValue");
    cls.method<&SBIcon::isFolderIcon>("isFolderIcon");
});
