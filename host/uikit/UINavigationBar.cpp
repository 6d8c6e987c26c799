/*
 * Builds and lays out the subviews that present one navigation item. showItem stores the item and
 * subscribes to its changes; that call and each later change run rebuild, which throws the old
 * subviews away, makes new ones and lays them out. Layout measures the title first, because the
 * room left on either side of it limits the buttons and decides the wording of the back button.
 * Presses come back to the bar by selector and go on to the item's button or to the navigation
 * controller.
 */
#include "host/uikit/UINavigationBar.h"

#include "host/foundation/UserDefaults.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UINavigationController.h"

#include <algorithm>

namespace {

constexpr CGFloat margin = 8;
constexpr CGFloat titleGap = 8;

// UIKit's own "Back", in the device's first language.
std::string localizedBack() {
    static const std::pair<const char*, const char*> titles[] = {{"it", "Indietro"}, {"es", "Atrás"}};
    const std::vector<std::string> languages =
        UserDefaults::standard().stringArrayForKey("AppleLanguages").value_or(std::vector<std::string>());
    // Only the language part of the first entry counts: "it-IT" becomes "it" and gives "Indietro".
    // An empty list, or a first language outside the table, falls through to "Back" even if a
    // later entry would match.
    const std::string first = languages.empty() ? "" : languages.front().substr(0, 2);
    for (const auto& [code, title] : titles)
        if (first == code)
            return title;
    return "Back";
}

// The back chevron and the gap before its title, a template image so that it takes the bar's tint.
Ref<UIImage> backChevron() {
    const CGSize size = CGSizeMake(19, 21);
    UIGraphicsBeginImageContextWithOptions(size, NO, 0);
    cairo_t* cr = UIGraphicsGetCurrentContext()->cairo();
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The 3-wide round stroke reaches 1.5 past these points, so the ink ends at x = 12.5 and the
    // remaining 6.5 of the 19 is the gap before the title.
    cairo_move_to(cr, 11, 2);
    cairo_line_to(cr, 2.5, 10.5);
    cairo_line_to(cr, 11, 19);
    // The colour is irrelevant, since a template image contributes only its alpha.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
    Ref<UIImage> chevron = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return chevron ? chevron->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate) : chevron;
}

// Measures text on one line as the back button would draw it. The font must stay the same as in
// makeBackButton, or fitBackTitle decides on wrong widths; the 10000 is simply wide enough not to
// constrain the text.
CGFloat titleWidth(const std::string& text) {
    Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectZero);
    label->setFont(UIFont::systemFontOfSize(17));
    label->setText(text);
    return label->sizeThatFits(CGSizeMake(10000, 44)).width;
}

} // namespace

void UINavigationBar::showItem(Ref<UINavigationItem> item, Ref<UINavigationItem> previous) {
    // The outgoing item may live on in the navigation stack, so it is unsubscribed before m_item
    // is replaced; otherwise its later changes would still rebuild this bar.
    if (m_item)
        m_item->setChangeHandler(nullptr);
    m_item = std::move(item);
    m_canGoBack = previous != nullptr;
    // The title is copied here, so a later change to the previous item's title shows up at the
    // next showItem.
    m_backTitle = previous ? previous->title() : "";
    if (m_item) {
        // The item stores this closure and the bar owns the item, so a strong reference here would
        // form a cycle.
        Weak<UINavigationBar> weak(this);
        m_item->setChangeHandler([weak] {
            if (Ref<UINavigationBar> bar = weak.lock())
                bar->rebuild();
        });
    }
    rebuild();
}

// A bar button's image draws in the tint, as UIKit renders bar images.
Ref<UIView> UINavigationBar::buttonFor(const Ref<UIBarButtonItem>& item, SEL action) {
    // A custom view is used as it is and gets no target or action from the bar.
    if (item->customView())
        return item->customView();
    Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    button->setTitleForState(item->title(), UIControlStateNormal);
    // Only an image with the automatic mode is turned into a template; one that asks for a
    // specific rendering mode keeps it.
    if (Ref<UIImage> image = item->image())
        button->setImageForState(image->renderingMode() == UIImageRenderingModeAutomatic
                                     ? image->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate)
                                     : image,
                                 UIControlStateNormal);
    button->addTargetActionForControlEvents(id(this), action, UIControlEventTouchUpInside);
    return button;
}

Ref<UIButton> UINavigationBar::makeBackButton() {
    Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    button->setImageForState(backChevron(), UIControlStateNormal);
    button->addTargetActionForControlEvents(id(this), "leftPressed", UIControlEventTouchUpInside);
    return button;
}

// The previous page's title when it fits beside the title, else "Back", else the title cut to fit.
void UINavigationBar::fitBackTitle(CGFloat room) {
    // The chevron shares the button's room. With 94 points of room and the 19-point chevron, 75
    // are left for text: a previous title of 90 gives way to "Back" if that fits. If neither fits,
    // the previous title stays and the button's frame limits it.
    const CGFloat textRoom = room - m_backButton->imageView()->image()->size().width;
    std::string title = m_backTitle;
    if (title.empty() || titleWidth(title) > textRoom) {
        const std::string back = localizedBack();
        if (title.empty() || titleWidth(back) <= textRoom)
            title = back;
    }
    m_backButton->setTitleForState(title, UIControlStateNormal);
}

void UINavigationBar::rebuild() {
    // The title and side views are made afresh each time, so the old ones must leave the bar first
    // or they would pile up under the new ones.
    for (Ref<UIView>* view : {&m_titleView, &m_leftView, &m_rightView}) {
        if (*view)
            (*view)->removeFromSuperview();
        *view = nullptr;
    }
    if (!m_item)
        return;
    if (m_item->titleView()) {
        m_titleView = m_item->titleView();
    } else {
        Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectZero);
        label->setText(m_item->title());
        label->setFont(UIFont::boldSystemFontOfSize(17));
        label->setTextAlignment(NSTextAlignmentCenter);
        m_titleView = label;
    }
    addSubview(m_titleView);
    // Cleared before the left side is chosen, because layoutSubviews takes a non-null m_backButton
    // as the sign that a back title must be fitted.
    m_backButton = nullptr;
    if (m_item->leftBarButtonItem()) {
        m_leftView = buttonFor(m_item->leftBarButtonItem(), "leftPressed");
        addSubview(m_leftView);
    } else if (m_canGoBack && !m_item->hidesBackButton()) {
        m_backButton = makeBackButton();
        m_leftView = m_backButton;
        addSubview(m_leftView);
    }
    if (m_item->rightBarButtonItem()) {
        m_rightView = buttonFor(m_item->rightBarButtonItem(), "rightPressed");
        addSubview(m_rightView);
    }
    layoutSubviews();
}

void UINavigationBar::layoutSubviews() {
    CGRect b = bounds();
    CGSize titleSize = CGSizeZero;
    if (m_titleView) {
        // A label is measured from its text, while another kind of title view keeps the size its
        // owner gave it.
        titleSize =
            cast<UILabel>(m_titleView.get()) ? m_titleView->sizeThatFits(b.size) : m_titleView->bounds().size;
        m_titleView->setCenter(CGPointMake(b.size.width / 2, b.size.height / 2));
        m_titleView->setBounds(CGRectMake(0, 0, titleSize.width, titleSize.height));
    }
    // The title is centred, so both sides get equal room. A 320-wide bar with a 100-wide title
    // leaves 110 - 8 - 8 = 94 for each; a title that nearly fills the bar would give a negative
    // number, hence the floor of 0.
    const CGFloat sideRoom = std::max(0.0, (b.size.width - titleSize.width) / 2 - margin - titleGap);
    // This must come before place, which measures the button with its final title.
    if (m_backButton)
        fitBackTitle(sideRoom);
    // A negative x is an inset from the right edge: in a 320-wide bar, x = -8 and a width of 60
    // put the view at 252. A view that measures as empty falls back to its current bounds, and the
    // result is capped to the side room and the bar's height.
    auto place = [&](const Ref<UIView>& view, CGFloat x) {
        CGSize size = view->sizeThatFits(b.size);
        if (size.width <= 0 || size.height <= 0)
            size = view->bounds().size;
        size.width = std::min(size.width, sideRoom);
        size.height = std::min(size.height, b.size.height);
        view->setFrame(CGRectMake(x < 0 ? b.size.width + x - size.width : x,
                                  (b.size.height - size.height) / 2, size.width, size.height));
    };
    if (m_leftView)
        place(m_leftView, margin);
    if (m_rightView)
        place(m_rightView, -margin);
}

// Serves both kinds of left button. The item's own button wins; without one the press came from
// the back button and pops the controller, which is held weakly and may be gone.
void UINavigationBar::leftPressed() {
    if (m_item && m_item->leftBarButtonItem())
        return m_item->leftBarButtonItem()->press();
    if (Ref<UINavigationController> controller = m_controller.lock())
        controller->popViewControllerAnimated(YES);
}

void UINavigationBar::rightPressed() {
    if (m_item && m_item->rightBarButtonItem())
        m_item->rightBarButtonItem()->press();
}

// These names must match the selector strings that rebuild and makeBackButton hand to the buttons.
TRIVELA_CLASS(UINavigationBar, [](ClassBuilder<UINavigationBar>& cls) {
    cls.method<&UINavigationBar::leftPressed>("leftPressed");
    cls.method<&UINavigationBar::rightPressed>("rightPressed");
});
