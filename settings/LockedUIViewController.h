#pragma once

#include "host/uikit/UIViewController.h"

// A view controller that keeps the orientation it was presented in.
class LockedUIViewController : public UIViewController {
    TRIVELA_OBJECT(LockedUIViewController, UIViewController)
public:
    BOOL shouldAutorotate() const override { return NO; }
};
