/*
 * Gives the pane's shared values their starting state; until `wtf` names a style, the colour key
 * is empty.
 */
#include "settings/PaneGlobals.h"

#include "host/preferences/PSListController.h"

CGFloat width = 0;
CGFloat height = 0;
Ref<UIColor> color;
Weak<PSListController> where;
bool showed = false;
bool whereShowed = false;
std::string wtf;
Ref<UIColor> ciccia;

std::string servedColourKey() {
    return wtf == "Indeterminate" ? "colors" : wtf == "Icon" ? "tint" : "";
}
