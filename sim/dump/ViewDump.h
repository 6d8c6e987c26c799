#pragma once

#include "host/uikit/UIView.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

// A view tree as the scenario dumps print it (VIEW): class, tag, frame, alpha, hidden, user interaction,
// background colour and subviews, plus the fields of the kinds of view that have them.
nlohmann::ordered_json viewToJson(UIView* view);

// Values as dumps write them: colours as [r, g, b, a] or null, rectangles as [x, y, w, h], transforms as
// [a, b, c, d, tx, ty].
nlohmann::ordered_json colorToJson(const Ref<UIColor>& color);
nlohmann::ordered_json cgColorToJson(const CGColorRef& color);
nlohmann::ordered_json valueToJson(const CAValue& value);
nlohmann::ordered_json layerToJson(CALayer& layer);

// Fields that a framework outside UIKit adds to the dumps of its own views ("item" on status-bar item
// views): registered by class name, applied to views of that class and its subclasses.
using ViewDumpFields = std::function<void(UIView& view, nlohmann::ordered_json& json)>;
void addViewDumpFields(const std::string& className, ViewDumpFields fields);
