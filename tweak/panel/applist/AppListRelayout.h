#pragma once

#include "host/runtime/Runtime.h"

#include <string>

class UIView;

// After a tile was closed and the tiles on its right slid into its place: the pages, dots and content
// size follow the tiles that remain. With no tile left the empty text fades in and `datas` is emptied.
// The close's effect on the removed app itself is the caller's.
void relayoutTileArea(const Ref<UIView>& tileArea, const std::string& removedIdentifier);
