/*
 * Keeps a tree of layers with their geometry and appearance, and runs animations over them without
 * changing the model values. Adding an animation stores it in m_animations and schedules its end
 * on the main run loop; it leaves the list by ending or by being interrupted, and its delegate is
 * told either way. What shows at a given time is worked out on demand, by copying the model into a
 * new layer and applying the running animations to it by key path. Geometry follows from bounds,
 * position, anchor point and transform, and the frame is derived from these.
 */
#include "host/quartzcore/CALayer.h"

#include "host/coregraphics/CGAffineTransformParts.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <cmath>

// The main run loop's clock is also the one that fires start and end events, so begin times and
// scheduled times can be compared directly.
double CACurrentMediaTime() {
    return RunLoop::main().now();
}

namespace {

void notifyStart(const Ref<CAAnimation>& animation) {
    id delegate = animation->delegate();
    // Both delegate methods are optional, so each is sent only to a delegate that answers it.
    if (delegate && delegate->respondsToSelector("animationDidStart:"))
        send<void>(delegate, "animationDidStart:", id(animation));
}

void notifyStop(const Ref<CAAnimation>& animation, BOOL finished) {
    id delegate = animation->delegate();
    if (delegate && delegate->respondsToSelector("animationDidStop:finished:"))
        send<void>(delegate, "animationDidStop:finished:", id(animation), finished);
}

// "transform.rotation.z" and its kin name one part of the transform.
bool isTransformPart(const std::string& keyPath) {
    return keyPath.starts_with("transform.");
}

// Splits the transform into rotation, scale and translation and answers the named part. Plain
// "scale" reports the horizontal factor alone, and an unknown part gives a nil value.
CAValue transformPart(const CGAffineTransform& transform, const std::string& part) {
    CGAffineTransformParts parts = CGAffineTransformParts::of(transform);
    if (part == "rotation" || part == "rotation.z")
        return parts.rotation;
    if (part == "scale" || part == "scale.x")
        return parts.scaleX;
    if (part == "scale.y")
        return parts.scaleY;
    if (part == "translation")
        return CGSizeMake(parts.translationX, parts.translationY);
    if (part == "translation.x")
        return parts.translationX;
    if (part == "translation.y")
        return parts.translationY;
    return {};
}

// Splits the transform, replaces one part and puts it together again, so turning a layer scaled by
// 2 keeps the scale. Plain "scale" sets both factors. An unknown part, or a "translation" that
// isn't a size, answers false before the transform is touched.
bool setTransformPart(CGAffineTransform& transform, const std::string& part, const CAValue& value) {
    CGAffineTransformParts parts = CGAffineTransformParts::of(transform);
    CGFloat number = value.number();
    if (part == "rotation" || part == "rotation.z")
        parts.rotation = number;
    else if (part == "scale")
        parts.scaleX = parts.scaleY = number;
    else if (part == "scale.x")
        parts.scaleX = number;
    else if (part == "scale.y")
        parts.scaleY = number;
    else if (part == "translation" && value.get<CGSize>()) {
        parts.translationX = value.get<CGSize>()->width;
        parts.translationY = value.get<CGSize>()->height;
    } else if (part == "translation.x")
        parts.translationX = number;
    else if (part == "translation.y")
        parts.translationY = number;
    else
        return false;
    transform = parts.transform();
    return true;
}

// The value must hold exactly the field's type; otherwise the field keeps its old value and the
// answer is false.
template <class T> bool assign(T& field, const CAValue& value) {
    const T* typed = value.get<T>();
    if (!typed)
        return false;
    field = *typed;
    return true;
}

bool assignColor(CGColorRef& field, const CAValue& value) {
    // Nil is a proper value for a colour and clears it, whereas assign alone would refuse it.
    if (value.isNil()) {
        field = nullptr;
        return true;
    }
    return assign(field, value);
}

} // namespace

Ref<CALayer> CALayer::layer() {
    return alloc<CALayer>();
}

// Creates an instance of the class it is given, so a subclass gets its own kind of layer; the C++
// layer() makes a plain CALayer.
id CALayer::layerOfClass(Class* cls) {
    return cls->createInstance();
}

// Made on the first call and shared from then on, which is why it can be returned by reference.
const CGColorRef& CALayer::opaqueBlack() {
    static NeverDestroyed<CGColorRef> black(CGColor::make(0, 0, 0, 1));
    return black;
}

// The box around the transformed bounds, placed by the position. The rectangle is laid out with
// the anchor point at zero, since the transform acts about the anchor. Bounds of 100 by 50 with
// anchor (0.5, 0.5), no transform and position (60, 45) give the frame (10, 20, 100, 50). The
// bounds origin has no part in it.
CGRect CALayer::frame() const {
    CGRect local = CGRectMake(-m_anchorPoint.x * m_bounds.size.width, -m_anchorPoint.y * m_bounds.size.height,
                              m_bounds.size.width, m_bounds.size.height);
    return CGRectOffset(CGRectApplyAffineTransform(local, m_transform), m_position.x, m_position.y);
}

// The geometry is worked out in full from the old values before either field changes.
void CALayer::setFrame(CGRect frame) {
    Geometry geometry = geometryForFrame(frame);
    m_bounds = geometry.bounds;
    m_position = geometry.position;
}

// Finds the bounds and position that would give this frame under the present transform and anchor
// point, without changing the layer. The bounds origin is kept, so a scrolled layer stays
// scrolled.
CALayer::Geometry CALayer::geometryForFrame(CGRect frame) const {
    frame = CGRectStandardize(frame);
    CGSize size = frame.size;
    if (!CGAffineTransformIsIdentity(m_transform)) {
        // The box of a transformed size is |a| w + |c| h wide and |b| w + |d| h high: solve for w and h.
        CGFloat a = std::abs(m_transform.a), b = std::abs(m_transform.b);
        CGFloat c = std::abs(m_transform.c), d = std::abs(m_transform.d);
        // For a quarter turn, a and d are 0, b and c are 1 and the determinant is -1, so a frame
        // 30 wide and 20 high gives bounds 20 wide and 30 high. At 45 degrees the determinant is 0
        // and the frame doesn't fix a single size, so the present one stays.
        CGFloat determinant = a * d - b * c;
        if (std::abs(determinant) > 1e-9)
            size = {(d * frame.size.width - c * frame.size.height) / determinant,
                    (a * frame.size.height - b * frame.size.width) / determinant};
        else
            size = m_bounds.size;
    }
    CGRect local =
        CGRectMake(-m_anchorPoint.x * size.width, -m_anchorPoint.y * size.height, size.width, size.height);
    // The box is where the layer would lie with its position at zero; the distance from there to
    // the wanted origin is the position. This also makes up for a translation within the
    // transform.
    CGRect box = CGRectApplyAffineTransform(local, m_transform);
    return {CGRect{m_bounds.origin, size},
            CGPointMake(frame.origin.x - box.origin.x, frame.origin.y - box.origin.y)};
}

void CALayer::addSublayer(Ref<CALayer> layer) {
    if (!layer)
        return;
    insertAt(layer, m_sublayers.size());
}

void CALayer::insertSublayerAtIndex(Ref<CALayer> layer, unsigned index) {
    if (!layer)
        return;
    insertAt(layer, index);
}

void CALayer::insertSublayerBelow(Ref<CALayer> layer, Ref<CALayer> sibling) {
    if (!layer || layer == sibling)
        return;
    // The layer is detached before the sibling is looked up, because leaving the same list shifts
    // the indexes. Moving A below C in A, B, C first leaves B, C, finds C at 1 and gives B, A, C;
    // an index taken earlier would be 2 and put A last.
    layer->detachFromSuperlayer();
    auto found = std::find(m_sublayers.begin(), m_sublayers.end(), sibling);
    // Without the sibling in this layer's list, the new layer goes to the back.
    insertAt(layer, found == m_sublayers.end() ? 0 : std::size_t(found - m_sublayers.begin()));
}

void CALayer::insertSublayerAbove(Ref<CALayer> layer, Ref<CALayer> sibling) {
    if (!layer || layer == sibling)
        return;
    layer->detachFromSuperlayer();
    auto found = std::find(m_sublayers.begin(), m_sublayers.end(), sibling);
    std::size_t index =
        found == m_sublayers.end() ? m_sublayers.size() : std::size_t(found - m_sublayers.begin()) + 1;
    insertAt(layer, index);
}

// The shared end of the insert methods. Detaching first keeps a layer in one list at a time, and
// the index counts the sublayers that remain: inserting A at 2 in A, B, C gives B, C, A. An index
// past the end is cut to the end.
void CALayer::insertAt(Ref<CALayer> layer, std::size_t index) {
    layer->detachFromSuperlayer();
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->m_superlayer = this;
}

void CALayer::detachFromSuperlayer() {
    Ref<CALayer> superlayer = m_superlayer.lock();
    if (!superlayer)
        return;
    // The superlayer's list may hold the last reference to this layer, so this one keeps it alive
    // until m_superlayer has been cleared.
    Ref<CALayer> keep(this);
    std::erase(superlayer->m_sublayers, keep);
    m_superlayer = nullptr;
}

void CALayer::removeFromSuperlayer() {
    detachFromSuperlayer();
}

void CALayer::setMask(Ref<CALayer> mask) {
    // A layer used as a mask leaves its place in the tree first, and it gets no superlayer link to
    // the layer it masks. A null mask simply clears the old one.
    if (mask)
        mask->detachFromSuperlayer();
    m_mask = std::move(mask);
}

// Starts an animation under a key. A key that isn't empty names at most one animation, so an
// earlier one under it is interrupted. Animations with an empty key run side by side and can't be
// found or removed by key.
void CALayer::addAnimationForKey(Ref<CAAnimation> animation, const std::string& key) {
    if (!animation)
        return;
    // An animation handed over as its only reference can be seen by nobody else, so it needs no copy.
    Ref<CAAnimation> running = animation->isUniquelyReferenced() ? std::move(animation) : animation->copy();
    double now = CACurrentMediaTime();
    // A begin time of 0 means now. When the caller keeps its own reference the stamp goes on the
    // copy, so the caller's animation can be added again later and start afresh.
    if (running->beginTime() == 0)
        running->setBeginTime(now);
    if (!key.empty()) {
        auto taken = std::find_if(m_animations.begin(), m_animations.end(),
                                  [&](const Running& r) { return r.key == key; });
        if (taken != m_animations.end())
            interrupt(std::size_t(taken - m_animations.begin()));
    }
    RunLoop::EventId endEvent = RunLoop::EventId::None;
    // An animation that repeats for ever has no end time, so it gets no end event and runs until
    // it is removed.
    if (!running->repeatsForever()) {
        // The event holds the animation strongly and the layer weakly, so a pending end doesn't
        // keep a discarded layer alive. If the layer has gone by then, the delegate is still told
        // that the animation finished.
        Weak<CALayer> weakSelf(this);
        endEvent = RunLoop::main().scheduleAt(running->endTime(), [weakSelf, running] {
            if (Ref<CALayer> layer = weakSelf.lock())
                layer->animationEnded(running.get());
            else
                notifyStop(running, YES);
        });
    }
    m_animations.push_back({key, running, endEvent});
    id delegate = running->delegate();
    // The start message goes through the run loop, so the delegate isn't called from inside this
    // method. A begin time already past is raised to now.
    if (delegate && delegate->respondsToSelector("animationDidStart:"))
        RunLoop::main().scheduleAt(std::max(now, running->beginTime()), [running] { notifyStart(running); });
}

Ref<CAAnimation> CALayer::animationForKey(const std::string& key) const {
    if (key.empty())
        return nullptr;
    for (const Running& r : m_animations)
        if (r.key == key)
            return r.animation;
    return nullptr;
}

void CALayer::removeAnimationForKey(const std::string& key) {
    if (key.empty())
        return;
    for (std::size_t i = 0; i < m_animations.size(); ++i)
        if (m_animations[i].key == key)
            return interrupt(i);
}

void CALayer::removeAllAnimations() {
    // Each interrupt takes one entry out, and its stop message waits for the run loop, so no
    // delegate code can add entries while this loop runs.
    while (!m_animations.empty())
        interrupt(m_animations.size() - 1);
}

// The keys come in the order the animations were added, including finished ones that were kept
// after completion.
std::vector<std::string> CALayer::animationKeys() const {
    std::vector<std::string> keys;
    for (const Running& r : m_animations)
        if (!r.key.empty())
            keys.push_back(r.key);
    return keys;
}

// A removed animation stops unfinished; its delegate hears of it on the next turn of the run loop, as
// on the device, so that no completion runs inside the call that removed it.
void CALayer::interrupt(std::size_t index) {
    // The entry is moved out before the erase, because its event and animation are still needed
    // below.
    Running removed = std::move(m_animations[index]);
    m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(index));
    // No end event has two meanings: the animation has ended but stayed in the list, or it repeats
    // for ever. In the first case the delegate has already had its stop message and must not get
    // another.
    bool ended = removed.endEvent == RunLoop::EventId::None && !removed.animation->repeatsForever();
    if (ended)
        return;
    // Without the cancel, the end event would stay in the run loop although the animation has left
    // the list.
    RunLoop::main().cancel(removed.endEvent);
    Ref<CAAnimation> animation = removed.animation;
    RunLoop::main().scheduleAfter(0, [animation] { notifyStop(animation, NO); });
}

// Runs when the end event fires. The animation is found by identity and not by key, since the key
// may be empty.
void CALayer::animationEnded(const CAAnimation* animation) {
    auto found = std::find_if(m_animations.begin(), m_animations.end(),
                              [&](const Running& r) { return r.animation.get() == animation; });
    if (found == m_animations.end())
        return;
    Ref<CAAnimation> ended = found->animation;
    // Marks the entry as ended, so that a later interrupt of an animation kept in the list sends
    // no second stop message.
    found->endEvent = RunLoop::EventId::None;
    if (ended->isRemovedOnCompletion())
        m_animations.erase(found);
    // The delegate is told last, because it may add or remove animations and so make the iterator
    // invalid. The local reference keeps the animation alive after the erase.
    notifyStop(ended, YES);
}

// Reads the model value, never an animated one, and gives nil for an unknown key path. The setter
// below must know the same key paths, because an animation reads its starting value here and
// writes its result there.
CAValue CALayer::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "opacity")
        return m_opacity;
    if (keyPath == "position")
        return m_position;
    if (keyPath == "position.x")
        return m_position.x;
    if (keyPath == "position.y")
        return m_position.y;
    if (keyPath == "bounds")
        return m_bounds;
    if (keyPath == "bounds.origin")
        return m_bounds.origin;
    if (keyPath == "bounds.size")
        return m_bounds.size;
    if (keyPath == "bounds.size.width")
        return m_bounds.size.width;
    if (keyPath == "bounds.size.height")
        return m_bounds.size.height;
    if (keyPath == "anchorPoint")
        return m_anchorPoint;
    if (keyPath == "transform")
        return m_transform;
    if (isTransformPart(keyPath))
        return transformPart(m_transform, keyPath.substr(10));
    if (keyPath == "backgroundColor")
        return m_backgroundColor;
    if (keyPath == "borderColor")
        return m_borderColor;
    if (keyPath == "shadowColor")
        return m_shadowColor;
    if (keyPath == "cornerRadius")
        return m_cornerRadius;
    if (keyPath == "borderWidth")
        return m_borderWidth;
    if (keyPath == "shadowOpacity")
        return m_shadowOpacity;
    if (keyPath == "shadowRadius")
        return m_shadowRadius;
    if (keyPath == "shadowOffset")
        return m_shadowOffset;
    return {};
}

// Answers whether the value was stored. A number path such as "position.x" given another kind of
// value matches nothing further down and ends in false, and so does an unknown key path.
bool CALayer::setValueForKeyPath(const CAValue& value, const std::string& keyPath) {
    const CGFloat* number = value.get<CGFloat>();
    if (keyPath == "opacity")
        return assign(m_opacity, value);
    if (keyPath == "position")
        return assign(m_position, value);
    if (keyPath == "position.x" && number)
        return m_position.x = *number, true;
    if (keyPath == "position.y" && number)
        return m_position.y = *number, true;
    if (keyPath == "bounds")
        return assign(m_bounds, value);
    if (keyPath == "bounds.origin")
        return assign(m_bounds.origin, value);
    if (keyPath == "bounds.size")
        return assign(m_bounds.size, value);
    if (keyPath == "bounds.size.width" && number)
        return m_bounds.size.width = *number, true;
    if (keyPath == "bounds.size.height" && number)
        return m_bounds.size.height = *number, true;
    if (keyPath == "anchorPoint")
        return assign(m_anchorPoint, value);
    if (keyPath == "transform")
        return assign(m_transform, value);
    if (isTransformPart(keyPath))
        return setTransformPart(m_transform, keyPath.substr(10), value);
    if (keyPath == "backgroundColor")
        return assignColor(m_backgroundColor, value);
    if (keyPath == "borderColor")
        return assignColor(m_borderColor, value);
    if (keyPath == "shadowColor")
        return assignColor(m_shadowColor, value);
    if (keyPath == "cornerRadius")
        return assign(m_cornerRadius, value);
    if (keyPath == "borderWidth")
        return assign(m_borderWidth, value);
    if (keyPath == "shadowOpacity")
        return assign(m_shadowOpacity, value);
    if (keyPath == "shadowRadius")
        return assign(m_shadowRadius, value);
    if (keyPath == "shadowOffset")
        return assign(m_shadowOffset, value);
    return false;
}

// Copies geometry, appearance and links for a presentation layer; a new property that can animate
// must be added here. The sublayers and mask are the same objects as in the model and not copies,
// and their superlayer links still point to the model layer. The running animations and the
// superlayer link are left out.
void CALayer::copyModelTo(CALayer& other) const {
    other.m_bounds = m_bounds;
    other.m_position = m_position;
    other.m_anchorPoint = m_anchorPoint;
    other.m_transform = m_transform;
    other.m_opacity = m_opacity;
    other.m_hidden = m_hidden;
    other.m_backgroundColor = m_backgroundColor;
    other.m_cornerRadius = m_cornerRadius;
    other.m_masksToBounds = m_masksToBounds;
    other.m_borderWidth = m_borderWidth;
    other.m_borderColor = m_borderColor;
    other.m_shadowColor = m_shadowColor;
    other.m_shadowOpacity = m_shadowOpacity;
    other.m_shadowRadius = m_shadowRadius;
    other.m_shadowOffset = m_shadowOffset;
    other.m_shadowPath = m_shadowPath;
    other.m_name = m_name;
    other.m_contents = m_contents;
    other.m_delegate = m_delegate;
    other.m_sublayers = m_sublayers;
    other.m_mask = m_mask;
}

Ref<CALayer> CALayer::presentationLayer() const {
    return presentationLayerAtTime(CACurrentMediaTime());
}

// Builds a separate layer of the same class, so the model stays untouched, and copyModelTo
// overrides can rely on the target's type.
Ref<CALayer> CALayer::presentationLayerAtTime(double time) const {
    Ref<CALayer> presentation = cast<CALayer>(isa()->createInstance());
    copyModelTo(*presentation);
    for (const Running& r : m_animations) {
        auto* basic = cast<CABasicAnimation>(r.animation.get());
        if (!basic)
            continue;
        // No fraction means the animation shows nothing at this time, so the value already in the
        // copy stands.
        std::optional<double> fraction = basic->fractionAt(time);
        if (!fraction)
            continue;
        const std::string& keyPath = basic->keyPath();
        // Animations apply in the order they were added, each on top of the result so far. If the
        // model opacity is 1 and an earlier animation shows 0.4, a later one on the same path
        // without a fromValue starts from 0.4. When both give their own ends, the later one wins.
        presentation->setValueForKeyPath(basic->valueAt(*fraction, presentation->valueForKeyPath(keyPath)),
                                         keyPath);
    }
    return presentation;
}

CAValue CALayer::presentationValueForKeyPath(const std::string& keyPath, double time) const {
    // Builds a whole presentation layer to read one value, so a caller that needs several values
    // does less work by keeping one layer and asking it.
    return presentationLayerAtTime(time)->valueForKeyPath(keyPath);
}

// Maps a point in this layer's coordinates to its superlayer's: the anchor point moves to zero,
// the transform acts about it, and the position puts it in place. Concatenation applies its first
// argument first, so the order matters. Unlike the frame, this counts the bounds origin: with
// bounds (0, 100, 100, 50), anchor (0.5, 0.5), no transform and position (60, 45), the point (0,
// 100) lands on (10, 20).
CGAffineTransform CALayer::transformToSuperlayer() const {
    CGPoint anchor = CGPointMake(m_bounds.origin.x + m_anchorPoint.x * m_bounds.size.width,
                                 m_bounds.origin.y + m_anchorPoint.y * m_bounds.size.height);
    CGAffineTransform t = CGAffineTransformMakeTranslation(-anchor.x, -anchor.y);
    t = CGAffineTransformConcat(t, m_transform);
    return CGAffineTransformConcat(t, CGAffineTransformMakeTranslation(m_position.x, m_position.y));
}

CGPoint CALayer::convertPointToSuperlayer(CGPoint point) const {
    return CGPointApplyAffineTransform(point, transformToSuperlayer());
}

CGPoint CALayer::convertPointFromSuperlayer(CGPoint point) const {
    return CGPointApplyAffineTransform(point, CGAffineTransformInvert(transformToSuperlayer()));
}

namespace {

// Drops the setter's true or false, because the setValue:forKeyPath: message returns nothing.
void setValueForKeyPathMessage(CALayer* layer, const CAValue& value, const std::string& keyPath) {
    layer->setValueForKeyPath(value, keyPath);
}

} // namespace

TRIVELA_CLASS(CALayer, [](ClassBuilder<CALayer>& cls) {
    // Bound to layerOfClass so that the message sent to a subclass creates that subclass, which
    // the C++ layer() would not do.
    cls.classMethod<&CALayer::layerOfClass>("layer");
    cls.method<&CALayer::bounds>("bounds");
    cls.method<&CALayer::setBounds>("setBounds:");
    cls.method<&CALayer::position>("position");
    cls.method<&CALayer::setPosition>("setPosition:");
    cls.method<&CALayer::anchorPoint>("anchorPoint");
    cls.method<&CALayer::setAnchorPoint>("setAnchorPoint:");
    cls.method<&CALayer::frame>("frame");
    cls.method<&CALayer::setFrame>("setFrame:");
    cls.method<&CALayer::opacity>("opacity");
    cls.method<&CALayer::setOpacity>("setOpacity:");
    cls.method<&CALayer::isHidden>("isHidden");
    cls.method<&CALayer::setHidden>("setHidden:");
    cls.method<&CALayer::backgroundColor>("backgroundColor");
    cls.method<&CALayer::setBackgroundColor>("setBackgroundColor:");
    cls.method<&CALayer::cornerRadius>("cornerRadius");
    cls.method<&CALayer::setCornerRadius>("setCornerRadius:");
    cls.method<&CALayer::masksToBounds>("masksToBounds");
    cls.method<&CALayer::setMasksToBounds>("setMasksToBounds:");
    cls.method<&CALayer::borderWidth>("borderWidth");
    cls.method<&CALayer::setBorderWidth>("setBorderWidth:");
    cls.method<&CALayer::borderColor>("borderColor");
    cls.method<&CALayer::setBorderColor>("setBorderColor:");
    cls.method<&CALayer::shadowColor>("shadowColor");
    cls.method<&CALayer::setShadowColor>("setShadowColor:");
    cls.method<&CALayer::shadowOpacity>("shadowOpacity");
    cls.method<&CALayer::setShadowOpacity>("setShadowOpacity:");
    cls.method<&CALayer::shadowRadius>("shadowRadius");
    cls.method<&CALayer::setShadowRadius>("setShadowRadius:");
    cls.method<&CALayer::shadowOffset>("shadowOffset");
    cls.method<&CALayer::setShadowOffset>("setShadowOffset:");
    cls.method<&CALayer::shadowPath>("shadowPath");
    cls.method<&CALayer::setShadowPath>("setShadowPath:");
    cls.method<&CALayer::name>("name");
    cls.method<&CALayer::setName>("setName:");
    cls.method<&CALayer::delegate>("delegate");
    cls.method<&CALayer::superlayer>("superlayer");
    cls.method<&CALayer::addSublayer>("addSublayer:");
    cls.method<&CALayer::insertSublayerAtIndex>("insertSublayer:atIndex:");
    cls.method<&CALayer::insertSublayerBelow>("insertSublayer:below:");
    cls.method<&CALayer::insertSublayerAbove>("insertSublayer:above:");
    cls.method<&CALayer::removeFromSuperlayer>("removeFromSuperlayer");
    cls.method<&CALayer::mask>("mask");
    cls.method<&CALayer::setMask>("setMask:");
    cls.method<&CALayer::addAnimationForKey>("addAnimation:forKey:");
    cls.method<&CALayer::animationForKey>("animationForKey:");
    cls.method<&CALayer::removeAnimationForKey>("removeAnimationForKey:");
    cls.method<&CALayer::removeAllAnimations>("removeAllAnimations");
    cls.method<&CALayer::animationKeys>("animationKeys");
    cls.method<&CALayer::valueForKeyPath>("valueForKeyPath:");
    cls.method<&setValueForKeyPathMessage>("setValue:forKeyPath:");
    cls.method<&CALayer::presentationLayer>("presentationLayer");
});
