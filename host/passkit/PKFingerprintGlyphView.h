#pragma once

#include "host/uikit/UIView.h"

#include <vector>

// The fingerprint of the Touch ID glyph: ridge loops, each over a faint track in the secondary colour, and
// a ring around them that shows a match. Each of these shape layers shows a progress from 0 (not drawn) to
// 1 (drawn in the primary colour), as its opacity.
class PKFingerprintGlyphView : public UIView {
    TRIVELA_OBJECT(PKFingerprintGlyphView, UIView)
public:
    static constexpr NSUInteger ridgeCount = 5;
    // The match ring's shape layer follows the ridges'.
    static constexpr NSUInteger matchRingIndex = ridgeCount;
    static constexpr NSUInteger shapeLayerCount = ridgeCount + 1;

    // Every ridge starts drawn, the match ring not. The glyph view gives the colours.
    UIView* initWithFrame(CGRect frame) override;

    void setPrimaryColor(Ref<UIColor> color);
    void setSecondaryColor(Ref<UIColor> color);

    // Moves one shape layer to a progress, animated over the duration when that is above 0. The progress is
    // kept within [0, 1]; an index past the last shape layer is ignored.
    void setProgressWithDurationForShapeLayerAtIndex(CGFloat progress, NSTimeInterval duration,
                                                     NSUInteger index);
    // The model value, which an animation under way is heading for; 0 past the last index.
    CGFloat progressForShapeLayerAtIndex(NSUInteger index) const;
    // When the last progress animation under way ends; now when none is.
    double progressAnimationsEndTime() const;

    const std::vector<Ref<CALayer>>& shapeLayers() const { return m_shapes; }
    void layoutSubviews() override;

private:
    std::vector<Ref<CALayer>> m_tracks;
    std::vector<Ref<CALayer>> m_shapes;
    std::vector<double> m_animationEnds;
};
