/*
 * Builds the passcode page from top to bottom: prompt, dots, keys, then the buttons. addKeys
 * returns where the keys end, and the buttons are placed from there. Dots and keys are both rings
 * from makeRing and differ in size and tag. The tags matter as much as the layout, because the
 * handlers in Keypad.cpp find the dots, the message and the button by them and read a key's digit
 * from its tag.
 */
#include "tweak/lock/KeypadPage.h"

#include "host/uikit/UIButton.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "tweak/core/Localization.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/lock/LockViews.h"
#include "tweak/visual/PanelStyle.h"

#include <string>

namespace style = panelStyle;

namespace {

constexpr CGFloat dotSize = 10;
// Measured from left edge to left edge, so 18 - 10 = 8 points stay free between two dots.
constexpr CGFloat dotPitch = 18;
constexpr CGFloat dotsTop = 50;
// Indexed by digit - 1: the blank belongs to key 1 and "ABC" to key 2. Key 0 has no entry.
const char* const keyLetters[] = {" ", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"};

Ref<UIView> makeRing(CGRect frame, CGFloat radius, bool light) {
    Ref<UIView> ring = alloc<UIView>();
    ring->initWithFrame(frame);
    ring->layer()->setMasksToBounds(YES);
    // Callers pass half the side of a square frame, which makes the ring a circle.
    ring->layer()->setCornerRadius(radius);
    ring->layer()->setBorderWidth(1);
    ring->layer()->setBorderColor(style::textColor(light)->CGColor());
    ring->setBackgroundColor(UIColor::clearColor());
    ring->setAlpha(1);
    ring->setHidden(NO);
    return ring;
}

void addDots(const Ref<UIView>& page, CGFloat width, bool light) {
    for (int i = 0; i < lockViews::passcodeLength; ++i) {
        // The four dots span 3 * 18 + 10 = 64 points, and 32 is half of that. On a width of 320
        // they start at 128, 146, 164 and 182, and the last ends at 192, as far from the right
        // edge as the first is from the left.
        CGRect frame = CGRectMake(width / 2 - 32 + dotPitch * i, dotsTop, dotSize, dotSize);
        Ref<UIView> dot = makeRing(frame, dotSize / 2, light);
        dot->setTag(lockViews::firstDotTag + i);
        page->addSubview(dot);
    }
}

void addCaptions(const Ref<UIView>& key, int digit, CGFloat size, bool light) {
    Ref<UILabel> number =
        style::makeLabel(CGRectMake(0, -5, size, size), std::to_string(digit), 30, 1, light);
    number->setUserInteractionEnabled(YES);
    key->addSubview(number);
    // Key 0 shows its digit alone; going on would read keyLetters[-1].
    if (digit == 0)
        return;
    Ref<UILabel> letters =
        style::makeLabel(CGRectMake(0, size / 2, size, size / 2), keyLetters[digit - 1], 11, 1, light);
    letters->setUserInteractionEnabled(YES);
    key->addSubview(letters);
}

Ref<UIView> makeKey(const id& springBoard, int digit, CGRect frame, bool light, bool captions) {
    Ref<UIView> key = makeRing(frame, frame.size.width / 2, light);
    // Ten times 0 would be 0, the tag every view has by default, so key 0 gets a tag of its own.
    // The factor of ten also keeps the keys clear of the dots' tags 1 to 4.
    key->setTag(digit == 0 ? lockViews::zeroKeyTag : 10 * digit);
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(springBoard, "tapNumber:");
    // Each key has a recognizer of its own, because tapNumber learns which key was hit from the
    // recognizer's view.
    key->addGestureRecognizer(tap);
    if (captions)
        addCaptions(key, digit, frame.size.width, light);
    return key;
}

// Keys 1 to 9 row by row, three a row, and 0 under 8. Answers the bottom of key 0.
CGFloat addKeys(const id& springBoard, const Ref<UIView>& page, CGFloat width, bool light) {
    KeyGeometry key = keyGeometry();
    bool captions = settingsStore::boolValue("clear");
    // Centres the middle column. With size 55, gap 20 and width 320, x0 is 160 - 102.5 = 57.5; the
    // columns start at 57.5, 132.5 and 207.5, and the last ends at 262.5, again 57.5 from the
    // edge.
    CGFloat x0 = width / 2 - (key.gap + key.size + key.size / 2);
    CGFloat y0 = dotsTop + dotSize + 15;
    CGFloat column = key.size + key.gap;
    // Rows stand half a gap apart. With size 55 and gap 20 they start at 75, 140 and 205, key 0 at
    // 270, and its bottom is 325.
    CGFloat row = key.size + key.gap / 2;
    for (int digit = 1; digit <= 9; ++digit) {
        // Digit 6 gives i = 5 / 3 = 1 and j = 5 % 3 = 2: second row, third column.
        int i = (digit - 1) / 3;
        int j = (digit - 1) % 3;
        CGRect frame = CGRectMake(x0 + j * column, y0 + i * row, key.size, key.size);
        page->addSubview(makeKey(springBoard, digit, frame, light, captions));
    }
    CGRect zero = CGRectMake(x0 + column, y0 + 3 * row, key.size, key.size);
    page->addSubview(makeKey(springBoard, 0, zero, light, captions));
    return CGRectGetMaxY(zero);
}

void addButtons(const id& springBoard, const Ref<UIView>& page, CGFloat width, CGFloat y, bool light,
                bool touchID) {
    // One point stays free between the two buttons: on a width of 320 each is 159.5 wide and the
    // right one starts at 160.5.
    CGFloat half = (width - 1) / 2;
    if (touchID)
        page->addSubview(style::makeButton(CGRectMake(half + 1, y, half, style::buttonHeight), "touch ID",
                                           springBoard, "useTochID", light));
    Ref<UIButton> cancel =
        style::makeButton(CGRectMake(0, y, touchID ? half : width, style::buttonHeight),
                          Translator("cancel").value_or(""), springBoard, "dismisTrivelaUIorDelete:", light);
    cancel->setTag(lockViews::cancelButtonTag);
    // Must stay the last view added, with or without the Touch ID button: makeKeypadPage takes the
    // page's height from the last subview.
    page->addSubview(cancel);
}

} // namespace

KeyGeometry keyGeometry() {
    // A height of exactly 568 still gets the smaller keys.
    if (UIScreen::mainScreen()->bounds().size.height > 568)
        return {65, 25};
    return {55, 20};
}

Ref<UIView> makeKeypadPage(const id& springBoard, CGFloat width, CGFloat height, bool light, bool touchID) {
    Ref<UIView> page = alloc<UIView>();
    page->initWithFrame(CGRectMake(0, 0, width, height));
    page->setTag(lockViews::keypadPageTag);
    page->setUserInteractionEnabled(YES);
    page->setBackgroundColor(UIColor::clearColor());

    Ref<UILabel> prompt =
        style::makeLabel(CGRectMake(0, 10, width, 30), Translator("write").value_or(""), 20, 2, light);
    prompt->setTag(lockViews::messageTag);
    page->addSubview(prompt);
    addDots(page, width, light);
    CGFloat keysBottom = addKeys(springBoard, page, width, light);
    addButtons(springBoard, page, width, keysBottom + 15, light, touchID);

    // Replaces the height passed in, which served only for the first frame.
    page->setFrame(CGRectMake(0, 0, width, CGRectGetMaxY(page->subviews().back()->frame())));
    return page;
}
