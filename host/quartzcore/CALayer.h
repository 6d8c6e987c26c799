#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"
#include "host/coregraphics/CGImage.h"
#include "host/coregraphics/CGPath.h"
#include "host/foundation/RunLoop.h"
#include "host/quartzcore/CAAnimation.h"
#include "host/quartzcore/CAValue.h"
#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

// A layer: model properties that change at once, and animations that say what shows at any virtual time.
// The layer's geometry: its bounds in its own coordinates, and its position, where its anchor point sits in
// the superlayer; the transform turns it about that point.
class CALayer : public NSObject {
    TRIVELA_OBJECT(CALayer, NSObject)
public:
    static Ref<CALayer> layer();
    static id layerOfClass(Class* cls);

    CGRect bounds() const { return m_bounds; }
    void setBounds(CGRect bounds) { m_bounds = bounds; }
    CGPoint position() const { return m_position; }
    void setPosition(CGPoint position) { m_position = position; }
    CGPoint anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(CGPoint anchorPoint) { m_anchorPoint = anchorPoint; }
    CGAffineTransform transform() const { return m_transform; }
    void setTransform(CGAffineTransform transform) { m_transform = transform; }
    // The bounding box of the transformed bounds in the superlayer. Setting it keeps the transform and
    // finds the bounds size and position that give this box.
    CGRect frame() const;
    void setFrame(CGRect frame);
    struct Geometry {
        CGRect bounds;
        CGPoint position;
    };
    // The bounds and position that setFrame: would give.
    Geometry geometryForFrame(CGRect frame) const;

    CGFloat opacity() const { return m_opacity; }
    void setOpacity(CGFloat opacity) { m_opacity = opacity; }
    BOOL isHidden() const { return m_hidden; }
    void setHidden(BOOL hidden) { m_hidden = hidden; }
    CGColorRef backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(CGColorRef color) { m_backgroundColor = std::move(color); }
    CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(CGFloat radius) { m_cornerRadius = radius; }
    BOOL masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(BOOL masks) { m_masksToBounds = masks; }
    CGFloat borderWidth() const { return m_borderWidth; }
    void setBorderWidth(CGFloat width) { m_borderWidth = width; }
    // Border and shadow are opaque black until set, as on the device.
    CGColorRef borderColor() const { return m_borderColor; }
    void setBorderColor(CGColorRef color) { m_borderColor = std::move(color); }
    CGColorRef shadowColor() const { return m_shadowColor; }
    void setShadowColor(CGColorRef color) { m_shadowColor = std::move(color); }
    CGFloat shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(CGFloat opacity) { m_shadowOpacity = opacity; }
    CGFloat shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(CGFloat radius) { m_shadowRadius = radius; }
    CGSize shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(CGSize offset) { m_shadowOffset = offset; }
    CGPathRef shadowPath() const { return m_shadowPath; }
    void setShadowPath(CGPathRef path) { m_shadowPath = std::move(path); }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    CGImageRef contents() const { return m_contents; }
    void setContents(CGImageRef contents) { m_contents = std::move(contents); }

    // The view that this layer backs, if any.
    id delegate() const { return m_delegate.lock(); }
    // Kept weakly and taken as a plain pointer, so that a view can name itself while it is being made.
    void setDelegate(NSObject* delegate) { m_delegate = delegate; }

    Ref<CALayer> superlayer() const { return m_superlayer.lock(); }
    const std::vector<Ref<CALayer>>& sublayers() const { return m_sublayers; }
    void addSublayer(Ref<CALayer> layer);
    // An index past the end adds at the end.
    void insertSublayerAtIndex(Ref<CALayer> layer, unsigned index);
    void insertSublayerBelow(Ref<CALayer> layer, Ref<CALayer> sibling);
    void insertSublayerAbove(Ref<CALayer> layer, Ref<CALayer> sibling);
    void removeFromSuperlayer();
    // A layer whose alpha masks this one's content; it is no sublayer.
    Ref<CALayer> mask() const { return m_mask; }
    void setMask(Ref<CALayer> mask);

    // The layer runs a copy of the animation, starting now unless its beginTime is set; a new animation
    // under a key that is taken replaces the old one, which stops unfinished. An empty key never replaces.
    // An animation moved in as its only reference is run itself: no one else could tell it from a copy.
    void addAnimationForKey(Ref<CAAnimation> animation, const std::string& key);
    Ref<CAAnimation> animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    // In the order added; empty keys are left out, as on the device.
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !m_animations.empty(); }

    // Key paths of animatable properties: "opacity", "position", "position.x", "bounds", "bounds.size",
    // "transform", "transform.rotation.z", "transform.scale", "backgroundColor", "cornerRadius"...
    // Unknown key paths read as nil and are not set.
    virtual CAValue valueForKeyPath(const std::string& keyPath) const;
    virtual bool setValueForKeyPath(const CAValue& value, const std::string& keyPath);

    // A copy showing the animated values at a virtual time (now when not given). Its sublayers and mask
    // are this layer's own; take their presentation layers in turn.
    Ref<CALayer> presentationLayer() const;
    Ref<CALayer> presentationLayerAtTime(double time) const;
    CAValue presentationValueForKeyPath(const std::string& keyPath, double time) const;

    // Points between this layer's coordinates and its superlayer's.
    CGAffineTransform transformToSuperlayer() const;
    CGPoint convertPointToSuperlayer(CGPoint point) const;
    CGPoint convertPointFromSuperlayer(CGPoint point) const;

protected:
    // Copies the model properties into a layer of the same class, for presentation layers; subclasses
    // add their own.
    virtual void copyModelTo(CALayer& other) const;

private:
    struct Running {
        std::string key;
        Ref<CAAnimation> animation;
        RunLoop::EventId endEvent;
    };

    void insertAt(Ref<CALayer> layer, std::size_t index);
    void detachFromSuperlayer();
    void interrupt(std::size_t index);
    void animationEnded(const CAAnimation* animation);
    // The border's and the shadow's colour until one is set: one for every layer, as colours are immutable.
    static const CGColorRef& opaqueBlack();

    CGRect m_bounds = CGRectZero;
    CGPoint m_position = CGPointZero;
    CGPoint m_anchorPoint = {0.5, 0.5};
    CGAffineTransform m_transform = CGAffineTransformIdentity;
    CGFloat m_opacity = 1;
    BOOL m_hidden = NO;
    CGColorRef m_backgroundColor;
    CGFloat m_cornerRadius = 0;
    BOOL m_masksToBounds = NO;
    CGFloat m_borderWidth = 0;
    CGColorRef m_borderColor = opaqueBlack();
    CGColorRef m_shadowColor = opaqueBlack();
    CGFloat m_shadowOpacity = 0;
    CGFloat m_shadowRadius = 3;
    CGSize m_shadowOffset = {0, -3};
    CGPathRef m_shadowPath;
    std::string m_name;
    CGImageRef m_contents;
    Weak<NSObject> m_delegate;
    Weak<CALayer> m_superlayer;
    std::vector<Ref<CALayer>> m_sublayers;
    Ref<CALayer> m_mask;
    std::vector<Running> m_animations;
};

// The current virtual time, as animations count it.
double CACurrentMediaTime();
