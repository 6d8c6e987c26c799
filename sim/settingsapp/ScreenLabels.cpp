#include "sim/settingsapp/ScreenLabels.h"

#include "host/preferences/PSListController.h"
#include "host/uikit/UIAlertView.h"
#include "host/uikit/UIButton.h"
#include "host/uikit/UIKeyboard.h"
#include "host/uikit/UIPageViewController.h"
#include "sim/CommandRegistry.h"

#include <functional>

namespace screenLabels {

namespace {

bool shown(const Ref<UIView>& view) {
    return !view->isHidden() && view->alpha() > 0.01;
}

std::string buttonLabel(const Ref<UIButton>& button) {
    std::string title = button->titleLabel()->text();
    if (!title.empty())
        return title;
    Ref<UIImage> image = button->currentImage();
    std::string name = image ? image->fileName() : "";
    for (const char* suffix : {".png", "@2x"})
        if (std::size_t at = name.rfind(suffix); at != std::string::npos)
            name.erase(at);
    return name;
}

// Every shown labelled view under root, depth first, with its text.
void collect(const Ref<UIView>& root, std::vector<std::pair<std::string, Ref<UIView>>>& found) {
    if (!shown(root))
        return;
    if (Ref<UIButton> button = cast<UIButton>(root)) {
        found.emplace_back(buttonLabel(button), root);
        return;
    }
    Ref<UITableViewCell> cell = cast<UITableViewCell>(root->superview());
    // Accessory marks and group footers are read, not touched.
    const bool accessory = (cell && cell->accessoryView() == root) || cast<PSGroupedTable>(root->superview());
    if (Ref<UILabel> label = cast<UILabel>(root); label && !label->text().empty() && !accessory)
        found.emplace_back(label->text(), root);
    for (const Ref<UIView>& child : root->subviews())
        collect(child, found);
}

std::vector<std::pair<std::string, Ref<UIView>>> labelled(const SettingsApp& app) {
    std::vector<std::pair<std::string, Ref<UIView>>> found;
    if (Ref<UIView> alert = visibleAlert())
        return collect(alert, found), found;
    collect(frontController(app)->view(), found);
    if (Ref<UIKeyboard> keyboard = UIKeyboard::activeKeyboard())
        collect(keyboard, found);
    return found;
}

} // namespace

std::string listing(const SettingsApp& app) {
    std::string names;
    for (const std::string& name : labelsOnScreen(app))
        names += (names.empty() ? "" : ", ") + ("\"" + name + "\"");
    return names;
}

namespace {

// A table scrolls so that the view lies in its visible part, as a user's drag would bring it there.
void scrollIntoView(const Ref<UIView>& view) {
    for (Ref<UIView> up = view->superview(); up; up = up->superview()) {
        Ref<PSGroupedTable> table = cast<PSGroupedTable>(up);
        if (!table)
            continue;
        const CGRect frame = view->convertRectToView(view->bounds(), table);
        const CGRect visible = table->bounds();
        if (frame.origin.y >= visible.origin.y + 64 && CGRectGetMaxY(frame) <= CGRectGetMaxY(visible))
            return;
        table->setContentOffset(CGPointMake(0, std::max(0.0, frame.origin.y - visible.size.height / 2)));
        return;
    }
}

} // namespace

Ref<UIViewController> frontController(const SettingsApp& app) {
    Ref<UIViewController> front = app.navigationController();
    for (;;) {
        if (Ref<UIViewController> presented = front->presentedViewController()) {
            front = presented;
            continue;
        }
        Ref<UINavigationController> navigation = cast<UINavigationController>(front);
        Ref<UIViewController> top = navigation ? navigation->topViewController() : nullptr;
        if (top && top->presentedViewController()) {
            front = top->presentedViewController();
            continue;
        }
        return front;
    }
}

Ref<UIView> visibleAlert() {
    std::vector<Ref<UIWindow>> windows = UIWindow::windowsByLevel();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        for (const Ref<UIView>& view : (*window)->subviews())
            if (cast<UIAlertView>(view))
                return view;
    return nullptr;
}

std::vector<std::string> labelsOnScreen(const SettingsApp& app) {
    std::vector<std::string> names;
    for (const auto& [name, view] : labelled(app))
        if (!name.empty())
            names.push_back(name);
    return names;
}

Ref<UIView> find(const SettingsApp& app, const std::string& label) {
    for (const auto& [name, view] : labelled(app))
        if (name == label) {
            scrollIntoView(view);
            return view;
        }
    throw ScenarioError("no \"" + label + "\" on screen; it shows " + listing(app));
}

Ref<PSTableCell> findCell(const SettingsApp& app, const std::string& label) {
    Ref<PSListController> page = cast<PSListController>(frontController(app));
    if (Ref<UINavigationController> navigation = cast<UINavigationController>(frontController(app)))
        page = cast<PSListController>(navigation->topViewController());
    if (page && page->table())
        for (const PSGroupedTable::Entry& entry : page->table()->entries())
            if (entry.cell && !entry.specifier->isGroup() && entry.specifier->name() == label) {
                scrollIntoView(entry.cell);
                return entry.cell;
            }
    throw ScenarioError("no row \"" + label + "\" on screen; it shows " + listing(app));
}

Ref<UIView> findAlertButton(const SettingsApp& app, const std::string& title) {
    Ref<UIView> alert = visibleAlert();
    if (!alert)
        throw ScenarioError("no alert is shown; the screen shows " + listing(app));
    std::vector<std::pair<std::string, Ref<UIView>>> found;
    collect(alert, found);
    std::string buttons;
    for (const auto& [name, view] : found) {
        if (!cast<UIButton>(view))
            continue;
        if (name == title)
            return view;
        buttons += (buttons.empty() ? "" : ", ") + ("\"" + name + "\"");
    }
    throw ScenarioError("the alert has no button \"" + title + "\"; its buttons are " + buttons);
}

Ref<UIView> findPager(const SettingsApp& app) {
    Ref<UIView> pager;
    std::function<void(const Ref<UIView>&)> search = [&](const Ref<UIView>& view) {
        if (pager || !shown(view))
            return;
        if (cast<UIPageViewController>(view->nextResponder()))
            pager = view;
        for (const Ref<UIView>& child : view->subviews())
            search(child);
    };
    search(frontController(app)->view());
    if (!pager)
        throw ScenarioError("nothing on screen turns pages by a swipe");
    return pager;
}

} // namespace screenLabels
