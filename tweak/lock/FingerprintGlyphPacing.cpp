/*
 * Replaces the duration of a fingerprint glyph's progress animation while isShow and requireFinger
 * are both set; progress and index pass through unchanged.
 */
#include "tweak/lock/FingerprintGlyphPacing.h"

#include "tweak/core/Globals.h"
#include "tweak/visual/AnimationDuration.h"

void (*previousFingerprintSetProgress)(id, SEL, CGFloat, NSTimeInterval, NSUInteger) = nullptr;

void fingerprintSetProgress(id self, SEL _cmd, CGFloat progress, NSTimeInterval duration, NSUInteger index) {
    if (isShow && requireFinger)
        duration = animationDuration(0.5);
    previousFingerprintSetProgress(self, _cmd, progress, duration, index);
}
