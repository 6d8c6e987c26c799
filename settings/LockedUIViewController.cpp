/*
 * Registers shouldAutorotate by name for the controller that refuses rotation.
 */
#include "settings/LockedUIViewController.h"

TRIVELA_CLASS(LockedUIViewController, [](ClassBuilder<LockedUIViewController>& cls) {
    cls.method<&LockedUIViewController::shouldAutorotate>("shouldAutorotate");
});
