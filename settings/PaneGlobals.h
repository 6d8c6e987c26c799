#pragma once

#include "host/runtime/Runtime.h"
#include "host/uikit/UIColor.h"

#include <string>

class PSListController;

// The settings pane's process-wide values; they live only in the Settings app.
extern CGFloat width;  // the page view's size and background when the root or colour page
extern CGFloat height; // last appeared
extern Ref<UIColor> color;
extern Weak<PSListController> where; // the page that presents and dismisses the credit detail views
extern bool showed;                  // a passcode sheet is up or being dismissed
extern bool whereShowed;             // the passcode page's where chooser was shown
extern std::string wtf;              // the style the colour page serves: "Indeterminate" or "Icon"
extern Ref<UIColor> ciccia;          // the colour of the card the preview shows

// The settings key of the colour the colour page serves: "colors" or "tint" by `wtf`; empty for neither.
std::string servedColourKey();
