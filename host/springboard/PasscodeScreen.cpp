/*
 * Builds the keypad view and draws the count of typed digits as dots. It keeps no typed digits
 * itself: the caller passes their number to showTypedDigits(). Keys are made once, in
 * initWithFrame(), and their order in m_keys decides where layoutSubviews() puts them.
 */
#include "host/springboard/PasscodeScreen.h"

#include "host/springboard/ScreenTouches.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardClass.h"

#include <string>

TRIVELA_SPRINGBOARD_CLASS(PasscodeScreen, [](ClassBuilder<PasscodeScreen>&) {});

namespace {

Ref<UIView> makeKey(int digit) {
    Ref<UIView> key = alloc<UIView>();
    key->initWithFrame(CGRectMake(0, 0, PasscodeScreen::keySize, PasscodeScreen::keySize));
    key->setBackgroundColor(UIColor::colorWithWhiteAlpha(1, 0.12));
    // Half the side as corner radius makes the square key a circle.
    key->layer()->setCornerRadius(PasscodeScreen::keySize / 2);
    key->layer()->setBorderWidth(1.5);
    key->layer()->setBorderColor(UIColor::whiteColor()->CGColor());
    Ref<UILabel> label = screens::makeLabel(key->bounds(), "HelveticaNeue-Light", 36);
    label->setText(std::to_string(digit));
    key->addSubview(label);
    key->setTag(digit);
    SBScreenTouches::addKeyTap(*key);
    return key;
}

} // namespace

PasscodeScreen* PasscodeScreen::initWithFrame(CGRect frame) {
    UIView::initWithFrame(frame);
    m_title = screens::makeLabel(CGRectZero, "HelveticaNeue", 20);
    m_title->setText(title);
    addSubview(m_title);
    m_dots = screens::makeLabel(CGRectZero, "HelveticaNeue", 18);
    addSubview(m_dots);
    showTypedDigits(0);
    // The 0 comes last, so it gets index 9, which the layout treats as the key below the rows.
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        m_keys.push_back(makeKey(digit));
        addSubview(m_keys.back());
    }
    return this;
}

// The keypad sits in the middle of the screen with the title above it, in either orientation.
void PasscodeScreen::layoutSubviews() {
    const CGSize size = bounds().size;
    const CGFloat pitch = keySize + keySpacing;
    const CGFloat padHeight = 4 * keySize + 3 * keySpacing;
    const CGFloat top = (size.height - padHeight) / 2 + 30;
    // Centres the middle column. At a width of 320 the pitch is 102 and left is 160 - 102 - 39 =
    // 19, so the columns start at 19, 121 and 223, and the last ends at 301, again 19 from the
    // edge.
    const CGFloat left = size.width / 2 - pitch - keySize / 2;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // The tenth key, 0, sits under the middle column.
        const std::size_t column = i < 9 ? i % 3 : 1;
        const std::size_t row = i / 3;
        m_keys[i]->setFrame(CGRectMake(left + column * pitch, top + row * pitch, keySize, keySize));
    }
    m_title->setFrame(CGRectMake(0, top - 70, size.width, 30));
    m_dots->setFrame(CGRectMake(0, top - 36, size.width, 24));
}

// The first count dots are filled and the rest hollow, with a space before each but the first. A
// count above the passcode length fills them all.
void PasscodeScreen::showTypedDigits(int count) {
    std::string dots;
    for (int i = 0; i < SBScreenTouches::passcodeLength; ++i)
        dots += i < count ? (i ? " \u25CF" : "\u25CF") : (i ? " \u25CB" : "\u25CB");
    m_dots->setText(dots);
}
