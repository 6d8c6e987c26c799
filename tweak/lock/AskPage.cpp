/*
 * Builds the page that tells how many apps wait and offers the unlock button. waitingAppsText
 * picks the sentence from the `badge` setting and the tile count, withCount puts the number in,
 * and makeAskPage stacks message and button and fits the page to them. The button sends unlockTap:
 * to SpringBoard's object.
 */
#include "tweak/lock/AskPage.h"

#include "host/uikit/UIButton.h"
#include "host/uikit/UILabel.h"
#include "tweak/core/Localization.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/lock/LockViews.h"
#include "tweak/visual/PanelStyle.h"

#include <string>
#include <string_view>

namespace style = panelStyle;

namespace {

// The text's first integer directive ("%d", "%i" or "%ld") replaced by the count, "%%" by "%". The text
// comes from a language file, so it is never used as a format string.
std::string withCount(const std::string& text, int count) {
    std::string result;
    bool replaced = false;
    // With a count of 3, "%d of %d, 100%%" becomes "3 of %d, 100%": the first directive is
    // replaced, the second is copied character by character, and the doubled sign shrinks to one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view rest = std::string_view(text).substr(i);
        if (rest.starts_with("%%")) {
            result += '%';
            ++i;
            continue;
        }
        std::size_t directive = rest.starts_with("%ld")                            ? 3
                                : rest.starts_with("%d") || rest.starts_with("%i") ? 2
                                                                                   : 0;
        if (directive > 0 && !replaced) {
            result += std::to_string(count);
            replaced = true;
            // The loop's own ++i takes the last step: for "%ld" i moves 2 here and 1 there.
            i += directive - 1;
            continue;
        }
        result += text[i];
    }
    return result;
}

std::string waitingAppsText(int tileCount) {
    bool running = settingsStore::boolValue("badge");
    // One and zero have sentences of their own, which are returned without passing through
    // withCount. A key without a translation gives an empty text.
    if (tileCount == 1)
        return Translator(running ? "one_app" : "one_badge").value_or("");
    if (tileCount == 0)
        return Translator(running ? "no_running_apps" : "no_badge").value_or("");
    return withCount(Translator(running ? "you_have_app" : "you_have_badge").value_or(""), tileCount);
}

} // namespace

Ref<UIView> makeAskPage(const id& springBoard, CGRect containerFrame, int tileCount, bool light) {
    CGFloat width = containerFrame.size.width;
    CGFloat height = containerFrame.size.height;
    Ref<UIView> page = alloc<UIView>();
    page->initWithFrame(CGRectMake(0, 0, width, height));
    page->setTag(lockViews::askPageTag);
    page->setBackgroundColor(UIColor::clearColor());

    Ref<UILabel> message =
        style::makeLabel(CGRectMake(0, 10, width, height), waitingAppsText(tileCount), 20, 4, light);
    message->setTag(lockViews::messageTag);
    page->addSubview(message);
    // The top is read from the message's frame, so the button follows the message if its height
    // changes.
    Ref<UIButton> unlock =
        style::makeButton(CGRectMake(0, CGRectGetMaxY(message->frame()), width, style::buttonHeight),
                          Translator("unlock").value_or(""), springBoard, "unlockTap:", light);
    unlock->setTag(lockViews::cancelButtonTag);
    page->addSubview(unlock);
    for (const Ref<UIView>& view : {page, Ref<UIView>(message), Ref<UIView>(unlock)})
        view->setUserInteractionEnabled(YES);

    // The page began as high as the container, and the button lies below that. Without this growth
    // the button would still be drawn, but outside the page's bounds, where UIKit delivers no
    // touches.
    page->setFrame(CGRectMake(0, 0, width, CGRectGetMaxY(unlock->frame())));
    return page;
}
