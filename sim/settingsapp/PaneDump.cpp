#include "sim/settingsapp/PaneDump.h"

#include "host/preferences/PSListController.h"
#include "host/uikit/UIAlertView.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UIKeyboard.h"
#include "host/uikit/UITextField.h"
#include "sim/settingsapp/ScreenLabels.h"

#include <map>

namespace paneDump {

namespace {

using json = nlohmann::ordered_json;

std::string cellTypeName(NSInteger type) {
    static const std::map<NSInteger, std::string> names = {
        {PSGroupCell, "PSGroupCell"},       {PSLinkCell, "PSLinkCell"},
        {PSLinkListCell, "PSLinkListCell"}, {PSListItemCell, "PSListItemCell"},
        {PSSwitchCell, "PSSwitchCell"},     {PSSegmentCell, "PSSegmentCell"},
        {PSButtonCell, "PSButtonCell"},
    };
    auto found = names.find(type);
    return found == names.end() ? "cell type " + std::to_string(type) : found->second;
}

json text(const std::string& value) {
    return value.empty() ? json(nullptr) : json(value);
}

json barButton(const Ref<UIBarButtonItem>& item) {
    if (!item)
        return nullptr;
    if (!item->title().empty())
        return item->title();
    return item->image() ? json(item->image()->fileName()) : json(nullptr);
}

json groups(const Ref<PSGroupedTable>& table) {
    json all = json::array();
    json* current = nullptr;
    for (const PSGroupedTable::Entry& entry : table->entries()) {
        if (entry.specifier->isGroup()) {
            const std::string header = entry.cell ? entry.cell->isa()->name() : "";
            all.push_back(
                {{"header", text(header)}, {"footer", text(entry.footer->text())}, {"rows", json::array()}});
            current = &all.back();
            continue;
        }
        if (!current) {
            all.push_back({{"header", nullptr}, {"footer", nullptr}, {"rows", json::array()}});
            current = &all.back();
        }
        (*current)["rows"].push_back({{"label", entry.specifier->name()},
                                      {"cell", cellTypeName(entry.specifier->cellType())},
                                      {"value", text(entry.cell ? entry.cell->displayedValue() : "")}});
    }
    return all;
}

json page(const Ref<UIViewController>& controller) {
    json result = {{"page", controller->isa()->name()},
                   {"title", text(controller->navigationItem()->title())}};
    Ref<UINavigationItem> item = controller->navigationItem();
    if (Ref<UIImageView> titleView = cast<UIImageView>(item->titleView()))
        result["titleImage"] = titleView->image() ? titleView->image()->fileName() : "";
    result["left"] = barButton(item->leftBarButtonItem());
    result["right"] = barButton(item->rightBarButtonItem());
    Ref<PSListController> list = cast<PSListController>(controller);
    result["groups"] = list && list->table() ? groups(list->table()) : json::array();
    return result;
}

std::string boxMark(const Ref<UIImageView>& box) {
    const std::string file = box->image() ? box->image()->fileName() : "";
    return file.rfind("dot", 0) == 0 ? "\u2022" : "\u2013";
}

// A sheet's texts in order; a label followed by boxes is a prompt with its boxes.
json sheet(const Ref<UIViewController>& front) {
    Ref<UIViewController> content = front;
    if (Ref<UINavigationController> navigation = cast<UINavigationController>(front))
        content = navigation->topViewController();
    json result = {{"sheet", content->isa()->name()},
                   {"title", text(content->navigationItem()->title())},
                   {"right", barButton(content->navigationItem()->rightBarButtonItem())}};
    json texts = json::array();
    json prompts = json::array();
    const CGFloat width = content->view()->bounds().size.width;
    for (const Ref<UIView>& view : content->view()->subviews()) {
        const bool onScreen = view->frame().origin.x >= 0 && view->frame().origin.x < width;
        if (Ref<UILabel> label = cast<UILabel>(view)) {
            texts.push_back(label->text());
            prompts.push_back({{"prompt", label->text()}, {"visible", onScreen}, {"boxes", ""}});
        } else if (Ref<UIImageView> box = cast<UIImageView>(view); box && !prompts.empty()) {
            prompts.back()["boxes"] = prompts.back()["boxes"].get<std::string>() + boxMark(box);
        }
    }
    result["texts"] = texts;
    Ref<UIKeyboard> keyboard = UIKeyboard::activeKeyboard();
    result["keyboard"] =
        keyboard && keyboard->keyboardType() == UIKeyboardTypeNumberPad ? json("number pad") : json(nullptr);
    if (!prompts.empty() && !prompts.back()["boxes"].get<std::string>().empty())
        result["passcode"] = prompts;
    return result;
}

json alert() {
    Ref<UIAlertView> shown = cast<UIAlertView>(screenLabels::visibleAlert());
    if (!shown)
        return nullptr;
    json buttons = json::array();
    for (NSInteger i = 0; i < shown->numberOfButtons(); ++i)
        buttons.push_back(shown->buttonTitleAtIndex(i));
    return {{"title", shown->title()}, {"message", shown->message()}, {"buttons", buttons}};
}

} // namespace

json dump(const SettingsApp& app) {
    Ref<UINavigationController> navigation = app.navigationController();
    json result = page(navigation->topViewController());
    Ref<UIViewController> front = screenLabels::frontController(app);
    result["presented"] = front == Ref<UIViewController>(navigation) ? json(nullptr) : sheet(front);
    result["alert"] = alert();
    Ref<UIApplication> application = UIApplication::sharedApplication();
    result["probedURLs"] = application->probedURLs();
    result["openedURLs"] = application->openedURLs();
    return result;
}

} // namespace paneDump
