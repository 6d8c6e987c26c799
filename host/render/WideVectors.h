#pragma once

// Whether the renderer's own pixel loops may use AVX2 (where the processor has it): they do unless told
// otherwise, and tests turn it off to check that the SSE2 loops give the same pixels.
bool useWideVectors();
void allowWideVectors(bool allowed);

#if defined(__x86_64__) && defined(__GNUC__)
#define TRIVELA_WIDE_VECTORS 1
#endif
