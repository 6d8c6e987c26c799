/*
 * Lists what a screen frame paints, from the first window to the last, as parts with a signature
 * each. The two lists grow together, so one index means the same part in both.
 */
#include "host/render/ScreenParts.h"

#include "host/render/LayerPainter.h"

ScreenParts::ScreenParts(std::vector<Ref<UIWindow>> windows, double time) : m_windows(std::move(windows)) {
    for (std::size_t w = 0; w < m_windows.size(); ++w) {
        const Ref<CALayer> root = m_windows[w]->layer();
        const Ref<CALayer> shown = root->presentationLayerAtTime(time);
        const std::size_t sublayers = shown->sublayers().size();
        if (sublayers < 2 || !LayerPainter::paintsInParts(*shown)) {
            m_parts.push_back({w, true, 0, 0});
            m_signatures.push_back(LayerSignature::of(*root, time));
            continue;
        }
        // A root with three sublayers gives the parts [0, 1), [1, 2) and [2, 3).
        for (std::size_t first = 0; first < sublayers; ++first) {
            m_parts.push_back({w, false, first, first + 1});
            m_signatures.push_back(LayerSignature::ofPart(*shown, first, first + 1, time));
        }
    }
}

void ScreenParts::paint(LayerPainter& painter, std::size_t part) const {
    const Part& p = m_parts[part];
    // The painter gets the model layer, not the shown one, so it has to be made for the same time
    // as the signatures.
    CALayer* root = m_windows[p.window]->layer().get();
    if (p.whole)
        painter.paintLayer(root);
    else
        painter.paintLayerPart(root, p.firstSublayer, p.endSublayer);
}
