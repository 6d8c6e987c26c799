#pragma once

#include "host/runtime/Runtime.h"

// While the panel waits for a finger on its Touch ID page, every fingerprint glyph's drawing animations
// take the panel's pace (half a second, quartered with quick animations).
extern void (*previousFingerprintSetProgress)(id, SEL, CGFloat, NSTimeInterval, NSUInteger);
void fingerprintSetProgress(id self, SEL _cmd, CGFloat progress, NSTimeInterval duration, NSUInteger index);
