/*
 * Carries the extension's globals out as JSON text and takes a few of them back in. Reading
 * gathers the globals into one object and dumps it; writing parses an object and passes its fields
 * one by one to setField, which checks the type before it assigns. Both entry points answer with a
 * pointer into the same string, so a caller must copy the text before it calls either of them
 * again.
 */
#include "host/runtime/ErrorOr.h"
#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIWindow.h"
#include "settings/PaneGlobals.h"
#include "tweak/ExtensionInterface.h"
#include "tweak/core/Globals.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::ordered_json;

ordered_json point(CGPoint p) {
    return {{"x", p.x}, {"y", p.y}};
}

// The library makes an object of this list because each element is a pair that starts with a
// string, and ordered_json keeps the keys in the order written here.
ordered_json state() {
    return {
        {"Spring", Spring != nullptr},
        {"window", window != nullptr},
        {"window1", window1 != nullptr},
        {"statusbaritem", statusbaritem != nullptr},
        {"datas", datas},
        {"badgeHeight", badgeHeight},
        {"locked", locked},
        {"isShow", isShow},
        {"lastEnable", lastEnable},
        {"lastHide", lastHide},
        {"lastTempor", lastTempor},
        {"lastSwitcher", lastSwitcher},
        {"needToPulse", needToPulse},
        {"co", co},
        {"per", per},
        {"last", last},
        {"lastx", lastx},
        {"lastReachability", lastReachability},
        {"needPasscode", needPasscode},
        {"gheight", gheight},
        {"lastGheight", lastGheight},
        {"ss", ss},
        {"mm", mm},
        {"hh", hh},
        {"lastRotation", lastRotation},
        {"lastRotation1", lastRotation1},
        {"lastRotation2", lastRotation2},
        {"isEditing", isEditing},
        {"isSliding", isSliding},
        {"sliding", sliding},
        {"startPoint", point(startPoint)},
        {"endPoint", point(endPoint)},
        {"firstLocation", firstLocation},
        {"okay", okay},
        {"openThisApp", openThisApp},
        {"requireFinger", requireFinger},
        {"lastHeight", lastHeight},
        {"lastHeight1", lastHeight1},
        // The settings pane's, set only in the Settings app.
        {"width", width},
        {"height", height},
        {"showed", showed},
        {"whereShowed", whereShowed},
        {"wtf", wtf},
    };
}

// An error says why the field cannot take the value.
ErrorOr<void> setField(const std::string& name, const ordered_json& value) {
    for (auto [field, flag] : {std::pair{"needPasscode", &needPasscode}, std::pair{"isShow", &isShow},
                               std::pair{"requireFinger", &requireFinger}, std::pair{"locked", &locked}}) {
        if (name != field)
            continue;
        // The type is checked first because get<bool>() throws on any other type, and nothing
        // between here and the C entry point would catch it.
        if (!value.is_boolean())
            return Error{name + " takes true or false"};
        *flag = value.get<bool>();
        return {};
    }
    if (name == "datas") {
        // An empty list passes, since all_of holds for no elements, and so clears `datas`.
        if (!value.is_array() ||
            !std::all_of(value.begin(), value.end(), [](const auto& app) { return app.is_string(); }))
            return Error{"datas takes a list of app identifiers"};
        datas = value.get<std::vector<std::string>>();
        return {};
    }
    if (name == "last") {
        // A number written as 1 is taken, but 1.0 is refused, because the parser stores it as
        // floating point.
        if (!value.is_number_integer())
            return Error{"last takes an orientation's number"};
        last = value.get<long>();
        return {};
    }
    // The status-bar window is recorded as the extension's own paths record it before they use it.
    if (name == "window1") {
        if (!value.is_boolean())
            return Error{"window1 takes true (recorded) or false"};
        // True looks the window up at this moment, so the application has to exist already; false
        // forgets the recorded one.
        window1 = value.get<bool>()
                      ? cast<UIWindow>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"))
                      : nullptr;
        return {};
    }
    return Error{name + " cannot be set"};
}

std::string& lastText() {
    // The simulator may ask while the process's globals go away.
    static NeverDestroyed<std::string> text;
    return text;
}

} // namespace

extern "C" const char* TrivelaExtensionState() {
    // Compact output on one line. The replace handler puts U+FFFD in place of invalid UTF-8, where
    // the default handler would throw out of a C function.
    lastText() = state().dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    return lastText().c_str();
}

extern "C" const char* TrivelaSetExtensionState(const char* json) {
    // The last argument turns parse exceptions off: null, empty or malformed text gives a
    // discarded value, which fails the object test below.
    ordered_json fields = ordered_json::parse(json ? json : "", nullptr, false);
    if (!fields.is_object()) {
        lastText() = "the extension's state is set from a JSON object";
        return lastText().c_str();
    }
    // Fields are set in the order of the text and the first refusal ends the loop, leaving earlier
    // ones set: {"locked": true, "last": "x"} answers an error with `locked` already true.
    for (const auto& [name, value] : fields.items()) {
        if (ErrorOr<void> set = setField(name, value); !set) {
            lastText() = set.error();
            return lastText().c_str();
        }
    }
    return nullptr;
}
