#pragma once

#include "host/runtime/Runtime.h"

// The category UIImageAverageColorAddition: two ways of deriving one colour from an image, added to UIImage
// when the library is loaded.

// The mean of every pixel's first three bytes as stored, taken as red, green and blue; opaque.
id averageColor(id self, SEL _cmd);
// The image drawn into a single premultiplied pixel; opaque, so a translucent image reads darker.
id mergedColor(id self, SEL _cmd);
