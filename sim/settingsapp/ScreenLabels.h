#pragma once

#include "host/preferences/PSTableCell.h"
#include "host/settingsapp/SettingsApp.h"

#include <string>
#include <vector>

// What the user of the Settings app sees and can touch: the controller in front (a presented sheet, or
// the page on top of the navigation stack), its labels and buttons by their shown text, its rows, the
// alert above it and the pager of its cards. A view found off screen in a table is scrolled into view.
namespace screenLabels {

Ref<UIViewController> frontController(const SettingsApp& app);
// A visible label or button of that text (an image-only button by its image's name without ".png").
Ref<UIView> find(const SettingsApp& app, const std::string& label);
// The cell of the row of that label on the page in front.
Ref<PSTableCell> findCell(const SettingsApp& app, const std::string& label);
Ref<UIView> findAlertButton(const SettingsApp& app, const std::string& title);
Ref<UIView> findPager(const SettingsApp& app);
// The visible alert, if any.
Ref<UIView> visibleAlert();
std::vector<std::string> labelsOnScreen(const SettingsApp& app);
// The labels on screen, quoted and joined, for error messages.
std::string listing(const SettingsApp& app);

} // namespace screenLabels
