#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

class UILabel;

// The text that fills a tile area without tiles: no badged apps, or no running apps with `badge`.
Ref<UILabel> panelEmptyLabel(CGRect tileAreaFrame);
