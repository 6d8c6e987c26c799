/*
 * Chooses a button's title, colour and image for its current control state and places them side by
 * side in its bounds. Values are kept in one map per kind, keyed by the state bits. A change of a
 * value or of a state flag leads to updateContent, which looks up the current values, hands them
 * to the label and image view, and lays them out again. Both subviews are made in initWithFrame,
 * and the refresh does nothing before that.
 */
#include "host/uikit/UIButton.h"

#include <algorithm>

Ref<UIButton> UIButton::buttonWithType(NSInteger type) {
    Ref<UIButton> button = alloc<UIButton>();
    // The type has to be set before initWithFrame, which picks the title font by it: 15 points for
    // a system button, 18 for a custom one.
    button->m_type = type;
    button->initWithFrame(CGRectZero);
    return button;
}

UIButton* UIButton::initWithFrame(CGRect frame) {
    UIControl::initWithFrame(frame);
    m_titleLabel = alloc<UILabel>()->initWithFrame(CGRectZero);
    m_titleLabel->setTextAlignment(NSTextAlignmentCenter);
    m_titleLabel->setFont(UIFont::systemFontOfSize(m_type == UIButtonTypeSystem ? 15 : 18));
    m_imageView = alloc<UIImageView>()->initWithFrame(CGRectZero);
    return this;
}

// Looks for the exact combination of state bits, then for the normal state, and never for part of
// a combination. A highlighted and selected button has state 1 | 4 = 5, so entries for 1 or 4
// alone are passed over and the normal one is used.
template <class T>
std::optional<T> UIButton::forState(const std::map<NSUInteger, T>& values, NSUInteger state) {
    if (auto found = values.find(state); found != values.end())
        return found->second;
    if (auto normal = values.find(UIControlStateNormal); normal != values.end())
        return normal->second;
    return std::nullopt;
}

void UIButton::setTitleForState(const std::string& title, NSUInteger state) {
    // An empty title is still an entry: it hides the normal state's title for this state instead
    // of falling back to it.
    m_titles[state] = title;
    updateContent();
}

std::string UIButton::titleForState(NSUInteger state) const {
    return forState(m_titles, state).value_or("");
}

void UIButton::setTitleColorForState(Ref<UIColor> color, NSUInteger state) {
    m_titleColors[state] = color;
    updateContent();
}

// A system button's title takes the tint, a custom one's is white, until a colour is set.
Ref<UIColor> UIButton::titleColorForState(NSUInteger state) const {
    // A null colour stored for a state counts as found, so it leads to the default below and not
    // to the normal state's colour.
    if (std::optional<Ref<UIColor>> color = forState(m_titleColors, state); color && *color)
        return *color;
    return m_type == UIButtonTypeSystem ? tintColor() : UIColor::whiteColor();
}

void UIButton::setImageForState(Ref<UIImage> image, NSUInteger state) {
    m_images[state] = image;
    updateContent();
}

Ref<UIImage> UIButton::imageForState(NSUInteger state) const {
    // A null image stored for a state also counts as found, so that state shows no image even if
    // the normal one has one.
    return forState(m_images, state).value_or(nullptr);
}

Ref<UILabel> UIButton::titleLabel() {
    return m_titleLabel;
}

Ref<UIImageView> UIButton::imageView() {
    return m_imageView;
}

void UIButton::setEnabled(BOOL enabled) {
    // The base must store the flag first, because updateContent reads it back through state(). The
    // same order holds in setSelected and setHighlighted.
    UIControl::setEnabled(enabled);
    updateContent();
}

void UIButton::setSelected(BOOL selected) {
    UIControl::setSelected(selected);
    updateContent();
}

void UIButton::setHighlighted(BOOL highlighted) {
    UIControl::setHighlighted(highlighted);
    updateContent();
}

// The title label and image view join the button once they have something to show.
void UIButton::updateContent() {
    if (!m_titleLabel)
        return;
    std::string title = currentTitle();
    m_titleLabel->setText(title);
    m_titleLabel->setTextColor(currentTitleColor());
    // Once added, the label stays a subview; when the title becomes empty, layoutSubviews gives it
    // a zero size.
    if (!title.empty() && !m_titleLabel->superview())
        addSubview(m_titleLabel);
    Ref<UIImage> image = currentImage();
    m_imageView->setImage(image);
    // Index 0 puts the image beneath the title.
    if (image && !m_imageView->superview())
        insertSubviewAtIndex(m_imageView, 0);
    setNeedsLayout();
    // Laying out at once means the frames already fit the new content when the setter returns.
    layoutSubviews();
}

void UIButton::layoutSubviews() {
    if (!m_titleLabel)
        return;
    CGRect b = bounds();
    CGSize imageSize = m_imageView->image() ? m_imageView->image()->size() : CGSizeZero;
    CGSize titleSize = m_titleLabel->text().empty() ? CGSizeZero : m_titleLabel->sizeThatFits(b.size);
    // The image keeps its full width and the title gets what is left, never less than zero. In
    // bounds 100 wide, a 20 wide image cuts a 90 wide title to 80.
    titleSize.width = std::min(titleSize.width, std::max(0.0, b.size.width - imageSize.width));
    // Image and title are centred as one block. With bounds 100 wide, an image of 20 and a title
    // of 40, x is (100 - 20 - 40) / 2 = 20, so the title starts at 40. An image wider than the
    // bounds gives a negative x and overhangs both sides equally.
    CGFloat x = b.origin.x + (b.size.width - imageSize.width - titleSize.width) / 2;
    m_imageView->setFrame(CGRectMake(x, b.origin.y + (b.size.height - imageSize.height) / 2, imageSize.width,
                                     imageSize.height));
    // The insets move the title by half their difference and leave its size and the image alone:
    // left 10 and right 0 shift it 5 to the right.
    const UIEdgeInsets inset = m_titleEdgeInsets;
    m_titleLabel->setFrame(
        CGRectMake(x + imageSize.width + (inset.left - inset.right) / 2,
                   b.origin.y + (b.size.height - titleSize.height + inset.top - inset.bottom) / 2,
                   titleSize.width, titleSize.height));
}

void UIButton::setTitleEdgeInsets(UIEdgeInsets insets) {
    m_titleEdgeInsets = insets;
    // This only marks the layout as needed; the title moves at the next layout pass, not before
    // the call returns.
    setNeedsLayout();
}

// Widths add up and the taller part sets the height: a 20 by 20 image with a 40 by 18 title gives
// 60 by 20. The title is measured against the whole size given, and the title insets are not
// counted.
CGSize UIButton::sizeThatFits(CGSize size) const {
    CGSize imageSize = m_imageView && m_imageView->image() ? m_imageView->image()->size() : CGSizeZero;
    CGSize titleSize =
        m_titleLabel && !m_titleLabel->text().empty() ? m_titleLabel->sizeThatFits(size) : CGSizeZero;
    return CGSizeMake(imageSize.width + titleSize.width, std::max(imageSize.height, titleSize.height));
}

// The setters for enabled, selected and highlighted are bound in UIControl's table. They are
// virtual, so a call through those member pointers still reaches the overrides here.
TRIVELA_CLASS(UIButton, [](ClassBuilder<UIButton>& cls) {
    cls.classMethod<&UIButton::buttonWithType>("buttonWithType:");
    cls.method<&UIButton::setTitleEdgeInsets>("setTitleEdgeInsets:");
    cls.method<&UIButton::setTitleForState>("setTitle:forState:");
    cls.method<&UIButton::titleForState>("titleForState:");
    cls.method<&UIButton::setTitleColorForState>("setTitleColor:forState:");
    cls.method<&UIButton::titleColorForState>("titleColorForState:");
    cls.method<&UIButton::setImageForState>("setImage:forState:");
    cls.method<&UIButton::imageForState>("imageForState:");
    cls.method<&UIButton::currentTitle>("currentTitle");
    cls.method<&UIButton::currentTitleColor>("currentTitleColor");
    cls.method<&UIButton::currentImage>("currentImage");
    cls.method<&UIButton::titleLabel>("titleLabel");
    cls.method<&UIButton::imageView>("imageView");
});
