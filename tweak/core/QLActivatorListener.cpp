/*
 * Lets Activator open and close the panel, and answers its questions about how to present the
 * listener. An event goes to the SpringBoard object as messages, with isShow deciding between
 * closing and opening. The remaining methods only supply an icon, texts and modes, and the block
 * at the end ties each method to its selector.
 */
#include "tweak/core/QLActivatorListener.h"

#include "host/foundation/SystemLog.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/core/Localization.h"

namespace {

const std::string listenerIcon =
    "/Library/PreferenceBundles/TrivelaSettings.bundle/TrivelaSettingsIcon@2x.png";

} // namespace

void QLActivatorListener::activatorReceiveEvent(const id&, const id&) {
    // An open panel is only closed, and the return keeps the same event from opening it again.
    if (isShow) {
        send<void>(Spring, "dismisTrivelaUI");
        return;
    }
    // Fetched anew at each opening and stored before trivela is sent, so that code running from
    // there on finds the current status-bar window.
    window1 = cast<UIWindow>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"));
    // No object back means there is no panel to show, so the event ends with a log line and tap is
    // not sent.
    if (!send<id>(Spring, "trivela")) {
        SystemLog::shared().log("<Trivela> Error while showing UI!");
        return;
    }
    send<void>(Spring, "tap");
}

id QLActivatorListener::activatorRequiresIconForListenerNameScale(const id&, const std::string&, CGFloat) {
    // The requested scale is ignored; the small icon below comes from the same image.
    return UIImage::imageWithContentsOfFile(listenerIcon);
}

id QLActivatorListener::activatorRequiresSmallIconForListenerNameScale(const id&, const std::string&,
                                                                       CGFloat) {
    return UIImage::imageWithContentsOfFile(listenerIcon);
}

std::optional<std::string>
QLActivatorListener::activatorRequiresLocalizedGroupForListenerName(const id&, const std::string&) {
    return std::nullopt;
}

std::optional<std::string>
QLActivatorListener::activatorRequiresLocalizedTitleForListenerName(const id&, const std::string&) {
    return "Trivela";
}

std::optional<std::string>
QLActivatorListener::activatorRequiresLocalizedDescriptionForListenerName(const id&, const std::string&) {
    // Looked up at each request, so it follows the language setting; it can also be the
    // missing-text marker.
    return Translator("activator_desc");
}

std::vector<std::string>
QLActivatorListener::activatorRequiresCompatibleEventModesForListenerWithName(const id&, const std::string&) {
    return {"springboard", "lockscreen", "application"};
}

// Activator calls by selector, so a method left out here is not reachable for it. The number of
// colons must equal the number of arguments.
TRIVELA_CLASS(QLActivatorListener, [](ClassBuilder<QLActivatorListener>& cls) {
    cls.method<&QLActivatorListener::activatorReceiveEvent>("activator:receiveEvent:");
    cls.method<&QLActivatorListener::activatorRequiresIconForListenerNameScale>(
        "activator:requiresIconForListenerName:scale:");
    cls.method<&QLActivatorListener::activatorRequiresSmallIconForListenerNameScale>(
        "activator:requiresSmallIconForListenerName:scale:");
    cls.method<&QLActivatorListener::activatorRequiresLocalizedGroupForListenerName>(
        "activator:requiresLocalizedGroupForListenerName:");
    cls.method<&QLActivatorListener::activatorRequiresLocalizedTitleForListenerName>(
        "activator:requiresLocalizedTitleForListenerName:");
    cls.method<&QLActivatorListener::activatorRequiresLocalizedDescriptionForListenerName>(
        "activator:requiresLocalizedDescriptionForListenerName:");
    cls.method<&QLActivatorListener::activatorRequiresCompatibleEventModesForListenerWithName>(
        "activator:requiresCompatibleEventModesForListenerWithName:");
});
