#include "host/uikit/UITableViewCell.h"

#include "host/uikit/UIScreen.h"

#include <algorithm>

UITableViewCell* UITableViewCell::initWithStyleReuseIdentifier(NSInteger style,
                                                               const std::string& reuseIdentifier) {
    initWithFrame(CGRectMake(0, 0, UIScreen::mainScreen()->bounds().size.width, defaultHeight));
    m_style = style;
    m_reuseIdentifier = reuseIdentifier;
    setBackgroundColor(UIColor::whiteColor());
    contentView();
    return this;
}

Ref<UIView> UITableViewCell::contentView() {
    if (!m_contentView) {
        m_contentView = alloc<UIView>()->initWithFrame(bounds());
        m_contentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                           UIViewAutoresizingFlexibleHeight);
        addSubview(m_contentView);
    }
    return m_contentView;
}

Ref<UILabel> UITableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = alloc<UILabel>()->initWithFrame(CGRectZero);
        m_textLabel->setFont(UIFont::systemFontOfSize(17));
        contentView()->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

Ref<UILabel> UITableViewCell::detailTextLabel() {
    if (m_style == UITableViewCellStyleDefault)
        return nullptr;
    if (!m_detailTextLabel) {
        m_detailTextLabel = alloc<UILabel>()->initWithFrame(CGRectZero);
        m_detailTextLabel->setFont(
            UIFont::systemFontOfSize(m_style == UITableViewCellStyleSubtitle ? 12 : 17));
        m_detailTextLabel->setTextColor(UIColor::grayColor());
        contentView()->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

Ref<UIImageView> UITableViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = alloc<UIImageView>()->initWithFrame(CGRectZero);
        contentView()->addSubview(m_imageView);
        setNeedsLayout();
    }
    return m_imageView;
}

void UITableViewCell::setAccessoryView(Ref<UIView> view) {
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView)
        addSubview(m_accessoryView);
    setNeedsLayout();
}

// The image at the left margin, the labels after it, the accessory view at the right margin.
void UITableViewCell::layoutSubviews() {
    constexpr CGFloat margin = 15;
    CGRect b = bounds();
    CGFloat right = b.size.width - margin;
    if (m_accessoryView) {
        CGSize size = m_accessoryView->bounds().size;
        m_accessoryView->setFrame(
            CGRectMake(right - size.width, (b.size.height - size.height) / 2, size.width, size.height));
        right -= size.width + 8;
    }
    m_contentView->setFrame(CGRectMake(0, 0, std::max(0.0, right + margin), b.size.height));
    CGFloat x = margin;
    if (m_imageView && m_imageView->image()) {
        CGSize size = m_imageView->image()->size();
        m_imageView->setFrame(CGRectMake(x, (b.size.height - size.height) / 2, size.width, size.height));
        x += size.width + margin;
    }
    CGFloat width = std::max(0.0, right - x);
    bool subtitle = m_style == UITableViewCellStyleSubtitle && m_detailTextLabel;
    if (m_textLabel)
        m_textLabel->setFrame(
            CGRectMake(x, subtitle ? 4 : 0, width, subtitle ? b.size.height / 2 : b.size.height));
    if (!m_detailTextLabel)
        return;
    if (subtitle)
        return m_detailTextLabel->setFrame(CGRectMake(x, b.size.height / 2, width, b.size.height / 2 - 4));
    m_detailTextLabel->setTextAlignment(NSTextAlignmentRight);
    m_detailTextLabel->setFrame(CGRectMake(x, 0, width, b.size.height));
}

TRIVELA_CLASS(UITableViewCell, [](ClassBuilder<UITableViewCell>& cls) {
    cls.method<&UITableViewCell::initWithStyleReuseIdentifier>("initWithStyle:reuseIdentifier:");
    cls.method<&UITableViewCell::reuseIdentifier>("reuseIdentifier");
    cls.method<&UITableViewCell::contentView>("contentView");
    cls.method<&UITableViewCell::textLabel>("textLabel");
    cls.method<&UITableViewCell::detailTextLabel>("detailTextLabel");
    cls.method<&UITableViewCell::imageView>("imageView");
    cls.method<&UITableViewCell::setAccessoryType>("setAccessoryType:");
    cls.method<&UITableViewCell::accessoryView>("accessoryView");
    cls.method<&UITableViewCell::setAccessoryView>("setAccessoryView:");
});
