#pragma once

#include "host/runtime/Runtime.h"
#include "tweak/panel/PanelTags.h"

class UIView;

// The lock pages and their parts, by the tags every part of the lock finds them with. The pages are direct
// subviews of the panel's container; their parts are direct subviews of their page.
namespace lockViews {

inline constexpr NSInteger askPageTag = 44;
inline constexpr NSInteger touchIDPageTag = 45;
inline constexpr NSInteger keypadPageTag = 46;
inline constexpr NSInteger pageDotsTag = ::pageDotsTag;

inline constexpr NSInteger messageTag = -1;      // the prompt or message line of every page
inline constexpr NSInteger cancelButtonTag = -2; // the keypad's delete/cancel, the ask page's unlock
inline constexpr NSInteger firstDotTag = 1;      // the keypad's dots are 1 to 4
inline constexpr int passcodeLength = 4;
inline constexpr NSInteger zeroKeyTag = 100; // keys 1 to 9 have 10 times their digit
inline constexpr NSInteger glyphTag = 1;
inline constexpr NSInteger touchIDCancelTag = 2;
inline constexpr NSInteger touchIDPasscodeTag = 3;

// A page of the panel that is shown now; nil when there is none.
Ref<UIView> page(NSInteger tag);
// A direct subview of a page.
Ref<UIView> part(const Ref<UIView>& page, NSInteger tag);
// Whether the view is still a page of the panel on screen: a completion that outlived its panel, or that
// belongs to a panel closed and opened again, must not act on the panel that is there now.
bool isShownPage(const Ref<UIView>& page);

} // namespace lockViews
