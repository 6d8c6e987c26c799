/*
 * Turns a tree of views into ordered JSON by recursion: common fields first, then those of the
 * view's kind, its layer with animations, its gestures, registered extra fields and last its
 * subviews. Keys keep the order in which they are first set, so the order of statements is the
 * order in the output. The one piece of shared state is a list of callbacks by class name, which
 * other code fills and each visited view consults.
 */
#include "sim/dump/ViewDump.h"

#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UITextField.h"
#include "host/uikit/UIWindow.h"
#include "tweak/ExtensionInterface.h"

#include <nlohmann/json.hpp>
#include <vector>

using nlohmann::ordered_json;

namespace {

// A callback and the name of the class it serves. The name is kept as text and looked up at dump
// time, so the class need not exist yet when the callback is registered.
struct ExtraFields {
    std::string className;
    ViewDumpFields fields;
};

// A static inside a function is built on first use, so a registration made while other files'
// globals are being initialised still finds a list ready.
std::vector<ExtraFields>& extraFields() {
    static std::vector<ExtraFields> registered;
    return registered;
}

ordered_json rectToJson(CGRect r) {
    return ordered_json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

ordered_json transformToJson(const CGAffineTransform& t) {
    return ordered_json::array({t.a, t.b, t.c, t.d, t.tx, t.ty});
}

ordered_json animationToJson(const CAAnimation& animation) {
    ordered_json json;
    // Two casts, because a property animation that is not a basic one has a key path but no from
    // and to. What an animation lacks is written as null, so each entry has the same keys.
    auto* basic = dynamic_cast<const CABasicAnimation*>(&animation);
    auto* property = dynamic_cast<const CAPropertyAnimation*>(&animation);
    json["keyPath"] = property ? ordered_json(property->keyPath()) : ordered_json(nullptr);
    json["from"] = basic ? valueToJson(basic->fromValue()) : ordered_json(nullptr);
    json["to"] = basic ? valueToJson(basic->toValue()) : ordered_json(nullptr);
    json["duration"] = animation.duration();
    // An endless animation's count is infinite; as text, JSON writes it as null.
    json["repeatCount"] = double(animation.repeatCount());
    // Seconds on the media clock since the animation began: begun at 10.0 and dumped at 10.25, it
    // reads 0.25. A begin time still ahead gives a negative number.
    json["elapsed"] = CACurrentMediaTime() - animation.beginTime();
    return json;
}

// The panel's passcode dots keep a typed digit in their layer names. A dump shows only whether a dot holds
// one.
bool isPasscodeDot(const UIView& view) {
    using namespace lockViews;
    // A dot is known by its place, not its class: its parent carries the keypad page's tag and its
    // own tag is one of the passcodeLength tags starting at firstDotTag. The upper bound is
    // exclusive. A view without a parent is no dot.
    Ref<UIView> page = view.superview();
    return page && page->tag() == keypadPageTag && view.tag() >= firstDotTag &&
           view.tag() < firstDotTag + passcodeLength;
}

ordered_json gesturesToJson(const UIView& view) {
    ordered_json gestures = ordered_json::array();
    for (const Ref<UIGestureRecognizer>& recognizer : view.gestureRecognizers()) {
        // Only the first target's action is shown, and null when the recognizer has none.
        const auto& actions = recognizer->targetActions();
        gestures.push_back({{"class", recognizer->isa()->name()},
                            {"action", actions.empty() ? ordered_json(nullptr)
                                                       : ordered_json(actions.front().action.name())}});
    }
    return gestures;
}

// Adds what depends on the kind of view. The tests are separate, so a view that passes several
// gets the fields of each. viewToJson calls this after the common fields and before the subviews.
void addKindFields(UIView& view, ordered_json& json) {
    if (auto* window = cast<UIWindow>(&view))
        json["windowLevel"] = window->windowLevel();
    // Written only when it is not the identity, so a missing key means an untransformed view.
    if (!CGAffineTransformIsIdentity(view.transform()))
        json["transform"] = transformToJson(view.transform());
    if (auto* label = cast<UILabel>(&view)) {
        json["text"] = label->text();
        json["font"] = ordered_json::array({label->font()->fontName(), label->font()->pointSize()});
        json["textColor"] = colorToJson(label->textColor());
    }
    if (auto* field = cast<UITextField>(&view)) {
        json["text"] = field->text();
        json["font"] = ordered_json::array({field->font()->fontName(), field->font()->pointSize()});
        json["textColor"] = colorToJson(field->textColor());
    }
    if (auto* scroll = cast<UIScrollView>(&view)) {
        json["contentSize"] =
            ordered_json::array({scroll->contentSize().width, scroll->contentSize().height});
        json["contentOffset"] = ordered_json::array({scroll->contentOffset().x, scroll->contentOffset().y});
        // bool() fixes the JSON type to true or false, whatever type the getter answers.
        json["pagingEnabled"] = bool(scroll->isPagingEnabled());
        json["scrollEnabled"] = bool(scroll->isScrollEnabled());
    }
    if (auto* imageView = cast<UIImageView>(&view)) {
        // An image without a file name reads as null, just like no image at all.
        Ref<UIImage> image = imageView->image();
        json["image"] =
            image && !image->fileName().empty() ? ordered_json(image->fileName()) : ordered_json(nullptr);
        // An image view reports its tint in every case; another view does so only when a tint was
        // set on the view itself.
        json["tintColor"] = colorToJson(view.tintColor());
    } else if (view.ownTintColor()) {
        json["tintColor"] = colorToJson(view.ownTintColor());
    }
    json["layer"] = layerToJson(*view.layer());
    // Has to follow the line above, which stores the layer with its real name; this replaces the
    // name with a mark. An empty dot reads as an empty string, where another unnamed layer has
    // null.
    if (isPasscodeDot(view))
        json["layer"]["name"] = view.layer()->name().empty() ? "" : "•";
    if (!view.gestureRecognizers().empty())
        json["gestures"] = gesturesToJson(view);
    // Callbacks run in order of registration and after the built-in fields, so they can replace
    // one of those. A class that is not known at this moment is skipped. "subviews" is set later
    // and would overwrite a field of that name.
    for (const ExtraFields& extra : extraFields())
        if (Class* cls = objc_getClass(extra.className); cls && view.isKindOfClass(cls))
            extra.fields(view, json);
}

} // namespace

ordered_json colorToJson(const Ref<UIColor>& color) {
    if (!color)
        return nullptr;
    return ordered_json::array({color->red(), color->green(), color->blue(), color->alpha()});
}

ordered_json cgColorToJson(const CGColorRef& color) {
    if (!color)
        return nullptr;
    return ordered_json::array({color->red(), color->green(), color->blue(), color->alpha()});
}

ordered_json valueToJson(const CAValue& value) {
    // The branch is picked at compile time for each type the value can hold. Const and reference
    // are stripped from the type first, or none of the comparisons would match.
    return std::visit(
        [](const auto& v) -> ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, CGFloat>)
                return v;
            else if constexpr (std::is_same_v<T, CGPoint>)
                return ordered_json::array({v.x, v.y});
            else if constexpr (std::is_same_v<T, CGSize>)
                return ordered_json::array({v.width, v.height});
            else if constexpr (std::is_same_v<T, CGRect>)
                return rectToJson(v);
            else if constexpr (std::is_same_v<T, CGAffineTransform>)
                return transformToJson(v);
            else if constexpr (std::is_same_v<T, CGColorRef>)
                return cgColorToJson(v);
            else if constexpr (std::is_same_v<T, CAValue::Numbers>)
                return ordered_json(v);
            else {
                // What remains is taken as a list of colours. A new type in the variant needs its
                // own branch above, unless it too can be walked as CGColorRef items.
                ordered_json colors = ordered_json::array();
                for (const CGColorRef& color : v)
                    colors.push_back(cgColorToJson(color));
                return colors;
            }
        },
        value.storage());
}

ordered_json layerToJson(CALayer& layer) {
    ordered_json json;
    json["name"] = layer.name().empty() ? ordered_json(nullptr) : ordered_json(layer.name());
    json["cornerRadius"] = layer.cornerRadius();
    json["masksToBounds"] = layer.masksToBounds();
    json["borderWidth"] = layer.borderWidth();
    json["borderColor"] = cgColorToJson(layer.borderColor());
    json["shadowOpacity"] = layer.shadowOpacity();
    json["shadowRadius"] = layer.shadowRadius();
    json["shadowColor"] = cgColorToJson(layer.shadowColor());
    // Starts as an object, so a layer without animations shows {} and not null.
    ordered_json animations = ordered_json::object();
    for (const std::string& key : layer.animationKeys())
        animations[key] = animationToJson(*layer.animationForKey(key));
    json["animations"] = animations;
    return json;
}

// A null view gives null. Otherwise the whole tree below is built by recursion, one level of calls
// for each level of views.
ordered_json viewToJson(UIView* view) {
    if (!view)
        return nullptr;
    ordered_json json;
    json["class"] = view->isa()->name();
    json["tag"] = view->tag();
    json["frame"] = rectToJson(view->frame());
    json["alpha"] = view->alpha();
    json["hidden"] = bool(view->isHidden());
    json["userInteractionEnabled"] = bool(view->isUserInteractionEnabled());
    json["backgroundColor"] = colorToJson(view->backgroundColor());
    addKindFields(*view, json);
    // Starts as an array, so a view without children shows [] and a path can still count or index
    // it.
    ordered_json subviews = ordered_json::array();
    for (const Ref<UIView>& subview : view->subviews())
        subviews.push_back(viewToJson(subview.get()));
    json["subviews"] = subviews;
    return json;
}

void addViewDumpFields(const std::string& className, ViewDumpFields fields) {
    // Entries are appended and never removed or merged: registering the same class twice runs both
    // callbacks on each of its views.
    extraFields().push_back({className, std::move(fields)});
}
