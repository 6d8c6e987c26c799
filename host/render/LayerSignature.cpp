/*
 * Flattens what a layer tree shows at one time into a row of 64-bit words, with the texts joined
 * in one string and the referenced objects held beside them. addTree walks the layers depth first,
 * addLayer signs a layer's own values and addView those of the view behind it, all through the add
 * overloads. A word carries no mark of its field, so its position gives its meaning: the order of
 * the calls and the counts and flags written ahead of variable parts must stay consistent.
 */
#include "host/render/LayerSignature.h"

#include "host/quartzcore/CAGradientLayer.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/_UIBackdropView.h"

#include <algorithm>
#include <bit>

LayerSignature LayerSignature::of(CALayer& root, double time) {
    LayerSignature signature;
    signature.addTree(root, time);
    return signature;
}

// Only the part that starts at 0 signs the root's own values. Five sublayers split as [0, 2) and
// [2, 5) give one signature with the root and sublayers 0 and 1, and one with just 2, 3 and 4. The
// root's values are read as passed in, not looked up for `time`.
LayerSignature LayerSignature::ofPart(CALayer& root, std::size_t first, std::size_t end, double time) {
    LayerSignature signature;
    if (first == 0) {
        signature.addLayer(root);
        signature.add(double(root.sublayers().size()));
    }
    const std::vector<Ref<CALayer>>& sublayers = root.sublayers();
    for (std::size_t i = first; i < std::min(end, sublayers.size()); ++i)
        signature.addTree(*sublayers[i], time);
    return signature;
}

// The painter reads a layer as it is shown: a moving layer signs the values of this time.
void LayerSignature::addTree(CALayer& model, double time) {
    const Ref<CALayer> shown =
        model.hasAnimations() ? model.presentationLayerAtTime(time) : Ref<CALayer>(&model);
    CALayer& layer = *shown;
    addLayer(layer);
    // The hidden flag is already signed; nothing below a hidden layer is painted, so changes there
    // leave the signature alone.
    if (layer.isHidden())
        return;
    // The count keeps different nestings apart. Leaving out the mask flags, A holding B holding C
    // signs A 1 B 1 C 0, while A holding B and C signs A 2 B 0 C 0.
    add(double(layer.sublayers().size()));
    for (const Ref<CALayer>& sublayer : layer.sublayers())
        addTree(*sublayer, time);
    add(double(bool(layer.mask())));
    if (layer.mask())
        addTree(*layer.mask(), time);
}

void LayerSignature::addLayer(CALayer& layer) {
    const auto* gradient = cast<CAGradientLayer>(&layer);
    add(gradient ? 1.0 : 0.0);
    add(double(layer.isHidden()));
    add(layer.bounds());
    const CGPoint anchor = layer.anchorPoint(), position = layer.position();
    const CGAffineTransform t = layer.transform();
    for (double number :
         {anchor.x, anchor.y, position.x, position.y, t.a, t.b, t.c, t.d, t.tx, t.ty, layer.opacity(),
          layer.cornerRadius(), double(layer.masksToBounds()), layer.borderWidth(), layer.shadowOpacity(),
          layer.shadowRadius(), layer.shadowOffset().width, layer.shadowOffset().height})
        add(number);
    add(layer.backgroundColor());
    add(layer.borderColor());
    add(layer.shadowColor());
    add(double(layer.shadowPath() ? layer.shadowPath()->shapes().size() : 0));
    if (const CGPathRef& path = layer.shadowPath()) {
        for (const CGPath::Shape& shape : path->shapes()) {
            add(double(shape.kind));
            add(shape.rect);
            add(shape.cornerRadius);
        }
    }
    add(layer.contents().get());
    if (gradient) {
        add(double(gradient->colors().size()));
        for (const CGColorRef& color : gradient->colors())
            add(color);
        add(double(gradient->locations().size()));
        for (CGFloat location : gradient->locations())
            add(location);
        for (double number : {gradient->startPoint().x, gradient->startPoint().y, gradient->endPoint().x,
                              gradient->endPoint().y})
            add(number);
    }
    addView(layer);
}

void LayerSignature::addView(CALayer& layer) {
    const id view = layer.delegate();
    // The number signed first in each branch tells the kinds of view apart, as the words after it
    // differ in meaning and count.
    if (const auto* label = cast<UILabel>(view.get())) {
        add(1.0);
        add(label->text());
        const Ref<UIFont> font = label->font();
        add(font ? font->fontName() : std::string());
        add(font ? font->pointSize() : -1.0);
        for (NSInteger number : {label->numberOfLines(), label->lineBreakMode(), label->textAlignment()})
            add(double(number));
        add(label->textColor() ? label->textColor()->CGColor() : CGColorRef());
    } else if (const auto* imageView = cast<UIImageView>(view.get())) {
        add(2.0);
        add(imageView->displayedImage().get());
        add(double(imageView->contentMode()));
        // The tint counts only where the image is drawn with it, so changing it on another image
        // view does not alter the signature.
        add(imageView->drawsWithTint() && imageView->tintColor() ? imageView->tintColor()->CGColor()
                                                                 : CGColorRef());
    } else if (const auto* backdrop = cast<_UIBackdropView>(view.get())) {
        add(3.0);
        const Ref<_UIBackdropViewSettings> settings = backdrop->inputSettings();
        add(double(bool(settings)));
        if (settings) {
            for (double number : {settings->blurRadius(), settings->saturationDeltaFactor(),
                                  settings->grayscaleTintLevel(), settings->grayscaleTintAlpha()})
                add(number);
        }
    } else {
        add(0.0);
    }
}

void LayerSignature::add(double number) {
    // Bits are kept, not rounded values: the same NaN matches itself, while 0.0 and -0.0 count as
    // different.
    m_words.push_back(std::bit_cast<std::uint64_t>(number));
}

// Objects are signed by address, null as 0. Holding the object keeps its address from being reused
// by a new one while the signature lives.
void LayerSignature::add(const NSObject* object) {
    m_words.push_back(std::uint64_t(reinterpret_cast<std::uintptr_t>(object)));
    if (object)
        m_objects.push_back(id(const_cast<NSObject*>(object)));
}

// The length marks where each text ends in the joined string: "ab" then "c" and "a" then "bc" both
// join to "abc", but sign 2, 1 and 1, 2.
void LayerSignature::add(const std::string& text) {
    add(double(text.size()));
    m_texts += text;
}

// Signs the components rather than the address, so a new colour object with equal values matches.
// A missing colour takes one word, a present one seven.
void LayerSignature::add(const CGColorRef& color) {
    add(double(bool(color)));
    if (!color)
        return;
    for (double number : {color->red(), color->green(), color->blue(), color->alpha(), color->patternScale()})
        add(number);
    add(color->patternImage().get());
}

void LayerSignature::add(CGRect rect) {
    for (double number : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height})
        add(number);
}
