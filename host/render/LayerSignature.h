#pragma once

#include "host/quartzcore/CALayer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Everything that painting a layer tree at one time reads, as values: the layers' geometry and looks as they
// are shown then (animations applied), and what the views behind them draw (text, images, tint, backdrop
// settings). Two trees with equal signatures paint the same pixels over the same pixels, so a tree whose
// signature did not change need not be painted again. It mirrors LayerPainter and ViewContentPainter, and
// grows with them.
class LayerSignature {
public:
    static LayerSignature of(CALayer& root, double time);
    // One part of a tree that is painted in parts (LayerPainter::paintLayerPart): the root's own looks with
    // the part that starts at the first sublayer, and the trees of the sublayers in [first, end). `root` is
    // the root as shown at `time`.
    static LayerSignature ofPart(CALayer& root, std::size_t first, std::size_t end, double time);

    bool operator==(const LayerSignature&) const = default;

private:
    LayerSignature() = default;
    void addTree(CALayer& model, double time);
    void addLayer(CALayer& layer);
    void addView(CALayer& layer);
    void add(double number);
    void add(const NSObject* object);
    void add(const std::string& text);
    void add(const CGColorRef& color);
    void add(CGRect rect);

    std::vector<std::uint64_t> m_words;
    std::string m_texts;
    // Images and other objects are told apart by who they are: kept alive here, none of them can give its
    // address to a new one.
    std::vector<id> m_objects;
};
