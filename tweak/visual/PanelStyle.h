#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <string>

class UIButton;
class UIColor;
class UILabel;

// The look of the panel's own texts and buttons, on the lock pages and in the tile menu: text and rings
// black on the light panel, white on the dark one, buttons on a faint grey.
namespace panelStyle {

inline constexpr CGFloat buttonHeight = 45;

Ref<UIColor> textColor(bool light);
// A centred "HelveticaNeue-Light" label in the text colour.
Ref<UILabel> makeLabel(CGRect frame, const std::string& text, CGFloat fontSize, NSInteger lines, bool light);
// A button that sends the action to the target when a touch ends inside it.
Ref<UIButton> makeButton(CGRect frame, const std::string& title, const id& target, SEL action, bool light);

} // namespace panelStyle
