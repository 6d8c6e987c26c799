#pragma once

#include "host/runtime/Types.h"

// The tags by which every part finds the overlay's views again; nothing holds a view between calls. The
// same number means different views at different depths, so each is looked for only where it lives.

// Direct subviews of the overlay window.
inline constexpr NSInteger dismissViewTag = -1;
inline constexpr NSInteger iconCopyTag = 1;
inline constexpr NSInteger bubbleTag = 2;
inline constexpr NSInteger panelTag = 3;
inline constexpr NSInteger windowBackdropTag = 21;

// Inside the panel: the container, and in it the page dots.
inline constexpr NSInteger containerTag = 1;
inline constexpr NSInteger pageDotsTag = 56;

// Inside a tile.
inline constexpr NSInteger tileImageTag = 1;
inline constexpr NSInteger closeButtonTag = -1;
inline constexpr NSInteger smallIconTag = -19;
inline constexpr NSInteger badgeTag = 99;
inline constexpr NSInteger clockTileTag = 10; // the Clock app's tile itself, in the tile area

// Inside the clock tile's image.
inline constexpr NSInteger secondHandTag = 1000;
inline constexpr NSInteger minuteHandTag = 1001;
inline constexpr NSInteger hourHandTag = 1002;

// The long-press menu, inside the container.
inline constexpr NSInteger menuTextTag = 100;
inline constexpr NSInteger menuCancelButtonTag = 101;
inline constexpr NSInteger menuOkButtonTag = 102;
