#pragma once

#include "host/quartzcore/CALayer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything that painting a layer tree reads, as values: the layers' geometry and looks, and what the views
// behind them draw (text, images, tint, backdrop settings). Two trees with equal signatures paint the same
// pixels over the same pixels, so a tree whose signature did not change need not be painted again. A tree
// with animations has none: its pixels move with time. It mirrors LayerPainter and ViewContentPainter, and
// grows with them.
class LayerSignature {
public:
    static std::optional<LayerSignature> of(CALayer* root);

    bool operator==(const LayerSignature&) const = default;

private:
    bool addTree(CALayer& layer);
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
