#pragma once

#include "host/render/LayerSignature.h"
#include "host/uikit/UIWindow.h"

#include <cstddef>
#include <vector>

class LayerPainter;

// The shown windows cut into the parts they are painted in, lowest first, each with its signature at one
// time. A window whose root paints without a group of its own is cut before each of its sublayers, so that
// the still sublayers under a moving one (the overlay's dimming and blur under the panel) are parts that stay
// the same from frame to frame; any other window is one part.
class ScreenParts {
public:
    struct Part {
        std::size_t window;
        bool whole;
        std::size_t firstSublayer; // with the root's own looks when 0
        std::size_t endSublayer;
    };

    ScreenParts(std::vector<Ref<UIWindow>> windows, double time);

    std::size_t size() const { return m_parts.size(); }
    // The signatures, part by part; moved out once, by whoever keeps them.
    std::vector<LayerSignature>& signatures() { return m_signatures; }
    void paint(LayerPainter& painter, std::size_t part) const;

private:
    std::vector<Ref<UIWindow>> m_windows;
    std::vector<Part> m_parts;
    std::vector<LayerSignature> m_signatures;
};
