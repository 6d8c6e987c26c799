/*
 * Builds the colour page's cell: a preview on top and a page controller that turns through one
 * card per colour. initWithSpecifier reads the globals `width`, `height`, `color` and `wtf`, so
 * these must be set before the cell is made. A card's page carries its colour in a small marker
 * view; when a turn ends, that colour is read back, kept in `ciccia` and shown on the preview.
 * Depending on `wtf`, the preview shows it as the dot's tint or as the icon's glow.
 */
#include "settings/cards.h"

#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UIPageControl.h"
#include "settings/PaneColors.h"
#include "settings/PaneGlobals.h"
#include "settings/PaneListController.h"
#include "settings/PanePaths.h"
#include "tweak/core/SettingsStore.h"

namespace {

constexpr CGFloat previewOffset = -32;
constexpr CGFloat cardX = 35;
constexpr CGFloat pagerX = -56;
constexpr NSInteger previewTag = 1;
// The search root decides what markerTag finds: from the cell it is the preview's dot, from a
// card's page it is the colour marker.
constexpr NSInteger markerTag = 2;
constexpr NSInteger hintTag = 4;

Ref<CABasicAnimation> hintBlink() {
    Ref<CABasicAnimation> blink = CABasicAnimation::withKeyPath("opacity");
    blink->setFromValue(CAValue(1.0));
    blink->setToValue(CAValue(0.0));
    blink->setDuration(1.0);
    blink->setAutoreverses(YES);
    blink->setRepeatCount(HUGE_VALF);
    return blink;
}

// The hint of a card keeps blinking: a page that was off screen may have lost its animation.
void keepHintBlinking(const Ref<UIViewController>& page) {
    Ref<UIView> hint = page ? page->view()->viewWithTag(hintTag) : nullptr;
    if (hint && !hint->layer()->animationForKey("opacity"))
        hint->layer()->addAnimationForKey(hintBlink(), "opacity");
}

} // namespace

std::optional<std::string> cards::getValue() const {
    const std::string key = servedColourKey();
    return key.empty() ? std::nullopt : settingsStore::stringValue(key);
}

// The offered width is ignored: the cell is as tall as the page size recorded in `height`.
CGFloat cards::preferredHeightForWidth(CGFloat) {
    return height;
}

cards* cards::initWithSpecifier(Ref<PSSpecifier> specifier) {
    if (!PSTableCell::initWithStyleReuseIdentifierSpecifier(0, "headerCell", std::move(specifier)))
        return nullptr;
    // Leaves 35 points on both sides of a card, in step with cardX: a 320-point page gives a card
    // from 35 to 285.
    const CGFloat usedWidth = width - 70;
    buildPreview(usedWidth);
    for (std::size_t k = 0; k < cardColorNames().size(); ++k)
        controllers.push_back(makeCard(k, usedWidth));
    const NSInteger orientation = UIApplication::sharedApplication()->statusBarOrientation();
    const CGFloat d = UIInterfaceOrientationIsLandscape(orientation) ? 2 : 1;
    _controller =
        alloc<UIPageViewController>()->initWithTransitionStyleNavigationOrientationOptions(1, 0, nullptr);
    _controller->view()->setFrame(CGRectMake(pagerX, 100, (usedWidth + 120) / d, height - 100));
    _controller->view()->setBackgroundColor(UIColor::clearColor());
    _controller->setDelegate(id(this));
    _controller->setDataSource(id(this));

    const std::optional<std::string> stored = getValue();
    // No stored value, or a colour without a card, gives -1, which std::max turns into the first
    // card.
    const int index = stored ? cardIndexOf(colorFrom(*stored)) : -1;
    Ref<UIColor> start = colorFrom(cardColorNames()[std::size_t(std::max(index, 0))]);
    showColour(start);
    // Set here as well, so that `ciccia` matches the opening card before any swipe.
    ciccia = start;
    _controller->setViewControllersDirectionAnimatedCompletion({controllers[std::size_t(std::max(index, 0))]},
                                                               0, YES, nullptr);
    addSubview(_controller->view());
    setBackgroundColor(UIColor::clearColor());
    if (wtf == "Icon")
        animatePreview(NO);
    return this;
}

// Must run before showColour, which finds these views by tag. For any other `wtf` the preview is
// added without an image or a size.
void cards::buildPreview(CGFloat usedWidth) {
    Ref<UIImageView> preview = alloc<UIImageView>()->initWithFrame(CGRectZero);
    preview->setTag(previewTag);
    if (wtf == "Indeterminate") {
        // With usedWidth 250, x is (250 - 32 - 60) / 2 = 79, so the dot at 132 straddles the
        // preview's right edge at 139.
        const CGFloat x = (usedWidth + previewOffset - 60) / 2;
        preview->setFrame(CGRectMake(x, 20, 60, 60));
        preview->setImage(UIImage::imageWithContentsOfFile(paneImage("preview.png")));
        Ref<UIImageView> dot = alloc<UIImageView>()->initWithFrame(CGRectMake(x + 53, 20, 10, 10));
        dot->setImage(UIImage::imageWithContentsOfFile(paneImage("trivelaMiniNotification.png"))
                          ->imageWithRenderingMode(2));
        dot->setTag(markerTag);
        addSubview(dot);
    } else if (wtf == "Icon") {
        preview->setFrame(CGRectMake((usedWidth + previewOffset - 40) / 2, 30, 40, 40));
        preview->setImage(
            UIImage::imageWithContentsOfFile(paneImage("Trivela.png"))->imageWithRenderingMode(2));
        preview->setTintColor(UIColor::blackColor());
        preview->layer()->setShadowRadius(25);
        preview->layer()->setShadowOpacity(1.0);
        preview->layer()->setShadowPath(CGPath::withRect(CGRectMake(0, 10, 40, 40)));
    }
    addSubview(preview);
}

Ref<UIViewController> cards::makeCard(std::size_t k, CGFloat usedWidth) {
    const std::vector<std::string>& names = cardColorNames();
    Ref<UIColor> colour = colorFrom(names[k]);
    // The gradient runs into the next card's colour. The last card has no next one and runs back
    // to the colour before it: of twelve names, index 11 takes index 10.
    Ref<UIColor> next = colorFrom(k + 1 < names.size() ? names[k + 1] : names[names.size() - 2]);
    // The card is far taller than the pager, so its lower rounded corners fall below the pager's
    // bottom edge.
    Ref<UIView> card = alloc<UIView>()->initWithFrame(CGRectMake(cardX, 0, usedWidth, 3 * height));
    card->setClipsToBounds(YES);
    card->layer()->setCornerRadius(40);
    Ref<CAGradientLayer> gradient = CAGradientLayer::layer();
    gradient->setFrame(CGRectMake(0, 0, usedWidth, height - 100));
    gradient->setColors({colour->CGColor(), next->CGColor()});
    card->layer()->insertSublayerAtIndex(gradient, 0);
    Ref<UILabel> hint = alloc<UILabel>()->initWithFrame(CGRectMake(0, (height - 150) / 2, usedWidth, 30));
    hint->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 18));
    hint->setTextAlignment(1);
    hint->setTag(hintTag);
    hint->setText(translated("slide"));
    hint->setTextColor(color);
    hint->layer()->addAnimationForKey(hintBlink(), "opacity");
    card->addSubview(hint);
    // Keeps the card's colour where the end of a turn can read it back. It is added before the
    // card, which therefore covers it.
    Ref<UIView> marker =
        alloc<UIView>()->initWithFrame(CGRectMake((usedWidth - 1) / 2, (height - 1) / 2, 1, 1));
    marker->setTag(markerTag);
    marker->setBackgroundColor(colour);
    Ref<UIViewController> page = alloc<UIViewController>();
    page->view()->setBackgroundColor(color);
    page->view()->addSubview(marker);
    page->view()->addSubview(card);
    return page;
}

void cards::showColour(const Ref<UIColor>& colour) {
    if (wtf == "Indeterminate") {
        if (Ref<UIView> dot = viewWithTag(markerTag))
            dot->setTintColor(colour);
    } else if (wtf == "Icon") {
        if (Ref<UIView> preview = viewWithTag(previewTag))
            preview->layer()->setShadowColor(colour->CGColor());
    }
}

// Compares object identity, not colour; a page that is not one of the cards gives -1.
long cards::indexOf(const id& page) const {
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i].get() == page.get())
            return long(i);
    return -1;
}

// Steps back with wrap-around: index 5 gives 4, while index 0 and an unknown page, at -1, both
// give the last card.
id cards::pageViewControllerViewControllerBeforeViewController(const id&, const id& page) {
    keepHintBlinking(cast<UIViewController>(page));
    const long index = indexOf(page);
    return id(controllers[index <= 0 ? controllers.size() - 1 : std::size_t(index - 1)]);
}

// Steps forward with wrap-around: of twelve cards, index 11 gives 0, and so does an unknown page.
id cards::pageViewControllerViewControllerAfterViewController(const id&, const id& page) {
    keepHintBlinking(cast<UIViewController>(page));
    const long index = indexOf(page);
    return id(
        controllers[index < 0 || std::size_t(index) + 1 >= controllers.size() ? 0 : std::size_t(index + 1)]);
}

// Neither flag is needed, because the pager is asked which page it shows now: after a swipe that
// was let go, that is the old card, and its colour is simply set again.
void cards::pageViewControllerDidFinishAnimatingPreviousViewControllersTransitionCompleted(
    const id&, BOOL, const std::vector<Ref<UIViewController>>& previous, BOOL) {
    if (_controller->viewControllers().empty())
        return;
    Ref<UIView> marker = _controller->viewControllers().front()->view()->viewWithTag(markerTag);
    if (marker)
        ciccia = marker->backgroundColor();
    showColour(ciccia);
    if (!previous.empty())
        keepHintBlinking(previous.front());
}

// The request for the count also serves to hide a page control found among the pager's direct
// subviews.
NSInteger cards::presentationCountForPageViewController(const id&) {
    for (const Ref<UIView>& view : _controller->view()->subviews())
        if (cast<UIPageControl>(view))
            view->setHidden(YES);
    return NSInteger(controllers.size());
}

// Fades for two seconds, then calls itself with the opposite target, so the preview pulses. The
// chain ends when the cell is gone or a fade is cut short.
void cards::animatePreview(BOOL visible) {
    Ref<UIView> preview = viewWithTag(previewTag);
    if (!preview)
        return;
    // Held weakly so that a waiting completion does not keep the cell alive.
    Weak<cards> weak(this);
    UIView::animateWithDurationAnimationsCompletion(
        2.0, [&] { preview->setAlpha(visible ? 1.0 : 0.0); },
        [weak, visible](BOOL finished) {
            if (Ref<cards> cell = weak.lock(); cell && finished)
                cell->animatePreview(!visible);
        });
}

// The pager calls its delegate and data source by selector, so these strings must match UIKit's
// method names exactly.
TRIVELA_CLASS(cards, [](ClassBuilder<cards>& cls) {
    cls.method<&cards::pageViewControllerViewControllerBeforeViewController>(
        "pageViewController:viewControllerBeforeViewController:");
    cls.method<&cards::pageViewControllerViewControllerAfterViewController>(
        "pageViewController:viewControllerAfterViewController:");
    cls.method<&cards::pageViewControllerDidFinishAnimatingPreviousViewControllersTransitionCompleted>(
        "pageViewController:didFinishAnimating:previousViewControllers:transitionCompleted:");
    cls.method<&cards::presentationCountForPageViewController>("presentationCountForPageViewController:");
    cls.method<&cards::animatePreview>("animatePreview:");
});
