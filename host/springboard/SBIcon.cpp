/*
 * Exposes the properties shared by app and folder icons to the runtime; the calls are virtual, so
 * each subclass's override answers.
 */
#include "host/springboard/SBIcon.h"

#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBIcon, [](ClassBuilder<SBIcon>& cls) {
    cls.method<&SBIcon::nodeIdentifier>("nodeIdentifier");
    cls.method<&SBIcon::displayName>("displayName");
    cls.method<&SBIcon::badgeValue>("badgeValue");
    cls.method<&SBIcon::isFolderIcon>("isFolderIcon");
});
