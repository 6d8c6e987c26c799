/*
 * Runs one number pad for the whole process, in a window that is made at first use and then only
 * hidden and shown. Showing it builds the keys, places the window for the current orientation and
 * then reveals it. Taps come back through the button targets as typeKey: and deleteKey:, which
 * send the edit to the text field that is first responder at that moment. Only showForKeyboardType
 * creates the window, so the other static methods must cope with there being none.
 */
#include "host/uikit/UIKeyboard.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UITextField.h"

#include <array>

namespace {

// Both members are null until the first number pad is shown, and are set together. They keep the
// window and its keyboard alive while hidden.
struct Shown {
    Ref<UIWindow> window;
    Ref<UIKeyboard> keyboard;
};

// The keyboard outlives any field and is reached from fields released during the process's exit.
Shown& shown() {
    static NeverDestroyed<Shown> keyboard;
    return keyboard;
}

NSInteger interfaceOrientation() {
    Ref<UIApplication> application = UIApplication::sharedApplication();
    // Without an application object the interface counts as portrait.
    return application ? application->statusBarOrientation() : 1;
}

Ref<UIColor> keyColor() {
    return UIColor::whiteColor();
}

// The blank key and the delete key, and the hairlines between keys.
Ref<UIColor> functionKeyColor() {
    return UIColor::colorWithRedGreenBlueAlpha(0.82, 0.835, 0.86, 1);
}

Ref<UIColor> hairlineColor() {
    return UIColor::colorWithRedGreenBlueAlpha(0.72, 0.73, 0.75, 1);
}

// iOS 7's delete glyph: a key cap pointing left with a cross in it.
Ref<UIImage> deleteGlyph() {
    const CGSize size = CGSizeMake(24, 18);
    // Scale 0 gives the glyph the main screen's resolution. This begin is paired with the end
    // below, which restores whichever context was current before.
    UIGraphicsBeginImageContextWithOptions(size, NO, 0);
    cairo_t* cr = UIGraphicsGetCurrentContext()->cairo();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.25);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The tip lies at y = 9, half way down the 18-point height. The outline stays at least 1 point
    // inside the edges, so the 1.25-point line is not cut off.
    cairo_move_to(cr, 1, 9);
    cairo_line_to(cr, 8, 1.5);
    cairo_line_to(cr, 22.5, 1.5);
    cairo_line_to(cr, 22.5, 16.5);
    cairo_line_to(cr, 8, 16.5);
    cairo_close_path(cr);
    // Each move starts a new subpath, so the cross is not joined to the outline and one stroke
    // paints all three shapes.
    cairo_move_to(cr, 11.5, 5.5);
    cairo_line_to(cr, 18.5, 12.5);
    cairo_move_to(cr, 18.5, 5.5);
    cairo_line_to(cr, 11.5, 12.5);
    cairo_stroke(cr);
    // The image must be taken before the context is ended, while it is still on top of the stack.
    Ref<UIImage> glyph = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return glyph;
}

// Indexed by digit. The empty entry for 1 makes makeKey leave out the letters label.
constexpr std::array<const char*, 10> padLetters = {"",    "",    "ABC",  "DEF", "GHI",
                                                    "JKL", "MNO", "PQRS", "TUV", "WXYZ"};
constexpr int padColumns = 3;
constexpr int padRows = 4;
constexpr int letterTag = 1;

} // namespace

TRIVELA_CLASS(UIKeyboard, [](ClassBuilder<UIKeyboard>& cls) {
    cls.method<&UIKeyboard::typeKey>("typeKey:");
    cls.method<&UIKeyboard::deleteKey>("deleteKey:");
});

// Only the number pad has keys of its own here; other fields take typing as from a hardware keyboard.
void UIKeyboard::showForKeyboardType(NSInteger type) {
    // Moving from a number field to one of another type therefore takes the pad off the screen.
    if (type != UIKeyboardTypeNumberPad)
        return hide();
    Shown& keyboard = shown();
    if (!keyboard.window) {
        keyboard.window = alloc<UIWindow>()->initWithFrame(CGRectZero);
        keyboard.window->setWindowLevel(windowLevel);
        keyboard.keyboard = alloc<UIKeyboard>();
        keyboard.keyboard->initWithFrame(CGRectZero);
        keyboard.window->addSubview(keyboard.keyboard);
    }
    // The order matters: the keys must exist before followInterfaceOrientation lays them out, and
    // the window is revealed last, when its geometry is ready.
    keyboard.keyboard->build(type);
    followInterfaceOrientation();
    keyboard.window->setHidden(NO);
}

void UIKeyboard::hide() {
    // Safe to call before the pad was ever shown. The keys are kept, so showing the same type
    // again does not rebuild them.
    if (Ref<UIWindow> window = shown().window)
        window->setHidden(YES);
}

Ref<UIKeyboard> UIKeyboard::activeKeyboard() {
    const Shown& keyboard = shown();
    // The keyboard object outlives its time on screen, so the window's hidden state decides.
    return keyboard.window && !keyboard.window->isHidden() ? keyboard.keyboard : nullptr;
}

// The iPad's keyboard is taller in landscape, the phone's is taller in portrait.
CGFloat UIKeyboard::heightFor(bool landscape) {
    const bool pad = UIDevice::currentDevice()->model() == "iPad";
    if (pad)
        return landscape ? 352 : 264;
    return landscape ? 162 : 216;
}

// The window is as wide as the interface and lies along its bottom edge, turned with it.
void UIKeyboard::followInterfaceOrientation() {
    Shown& keyboard = shown();
    if (!keyboard.window)
        return;
    const NSInteger orientation = interfaceOrientation();
    // All positions are in portrait screen coordinates, which do not turn with the interface. In
    // landscape the window's length is therefore the screen's portrait height.
    const CGSize screen = UIScreen::mainScreen()->portraitBounds().size;
    const bool landscape = UIInterfaceOrientationIsLandscape(orientation);
    const CGFloat length = landscape ? screen.height : screen.width;
    const CGFloat height = heightFor(landscape);
    CGPoint centre;
    // The centre sits half the keyboard's height in from the edge that is the interface's bottom.
    // On a 320 by 568 phone screen, portrait gives (160, 460), covering y from 352 to 568.
    // Orientation 3 gives (81, 284), so the turned window covers x from 0 to 162, and orientation
    // 4 gives (239, 284), covering x from 158 to 320.
    switch (orientation) {
    case 2:
        centre = CGPointMake(screen.width / 2, height / 2);
        break;
    case 3:
        centre = CGPointMake(height / 2, screen.height / 2);
        break;
    case 4:
        centre = CGPointMake(screen.width - height / 2, screen.height / 2);
        break;
    default:
        centre = CGPointMake(screen.width / 2, screen.height - height / 2);
        break;
    }
    keyboard.window->setTransform(
        CGAffineTransformMakeRotation(rotationAngleForInterfaceOrientation(orientation)));
    // Bounds and centre are set instead of the frame because, as in UIKit, the frame of a rotated
    // view is only its bounding box.
    keyboard.window->setBounds(CGRectMake(0, 0, length, height));
    keyboard.window->setCenter(centre);
    // The keyboard lies in the window's own coordinates, so it needs the size but no rotation.
    keyboard.keyboard->setFrame(CGRectMake(0, 0, length, height));
    // Layout is asked for even if the size is unchanged, because build() may just have added keys
    // whose frames are still zero. The next call carries it out at once.
    keyboard.keyboard->setNeedsLayout();
    keyboard.keyboard->layoutIfNeeded();
}

void UIKeyboard::build(NSInteger type) {
    // m_type starts at -1, so the first number pad is built, and later calls for the same type
    // keep the existing keys.
    if (type == m_type)
        return;
    m_type = type;
    for (const Ref<UIButton>& key : m_keys)
        key->removeFromSuperview();
    m_keys.clear();
    // This background is what shows through the gaps that layoutSubviews leaves, and so draws the
    // hairlines.
    setBackgroundColor(hairlineColor());
    for (int digit = 1; digit <= 9; ++digit)
        m_keys.push_back(makeKey(std::to_string(digit), padLetters[std::size_t(digit)]));
    // The order of insertion is the position in the grid: the blank key has index 9 and starts the
    // last row, followed by 0 and delete. The blank key takes no touches and has no target.
    Ref<UIButton> blank = alloc<UIButton>()->initWithFrame(CGRectZero);
    blank->setBackgroundColor(functionKeyColor());
    blank->setUserInteractionEnabled(NO);
    m_keys.push_back(blank);
    m_keys.push_back(makeKey("0", ""));
    Ref<UIButton> erase = alloc<UIButton>()->initWithFrame(CGRectZero);
    erase->setBackgroundColor(functionKeyColor());
    erase->setImageForState(deleteGlyph(), UIControlStateNormal);
    erase->addTargetActionForControlEvents(id(this), "deleteKey:", UIControlEventTouchUpInside);
    m_keys.push_back(erase);
    for (const Ref<UIButton>& key : m_keys)
        addSubview(key);
}

// Makes a key without a place; layoutSubviews gives it one. The title is also the text that
// typeKey inserts, so it must be exactly the digit.
Ref<UIButton> UIKeyboard::makeKey(const std::string& digit, const std::string& letters) {
    Ref<UIButton> key = alloc<UIButton>()->initWithFrame(CGRectZero);
    key->setBackgroundColor(keyColor());
    key->setTitleForState(digit, UIControlStateNormal);
    key->setTitleColorForState(UIColor::blackColor(), UIControlStateNormal);
    key->titleLabel()->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 28));
    key->addTargetActionForControlEvents(id(this), "typeKey:", UIControlEventTouchUpInside);
    if (!letters.empty()) {
        // The bottom inset raises the digit to make room for the letters below it.
        key->setTitleEdgeInsets(UIEdgeInsetsMake(0, 0, 16, 0));
        Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectZero);
        label->setText(letters);
        label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 10));
        label->setTextAlignment(NSTextAlignmentCenter);
        label->setTextColor(UIColor::blackColor());
        // layoutSubviews finds the label again by this tag.
        label->setTag(letterTag);
        label->setUserInteractionEnabled(NO);
        key->addSubview(label);
    }
    return key;
}

// Three columns of four rows, a hairline above each key and between columns.
void UIKeyboard::layoutSubviews() {
    const CGSize size = bounds().size;
    const CGFloat width = size.width / padColumns, height = size.height / padRows;
    constexpr CGFloat hairline = 0.5;
    // On a 320 by 216 pad a cell is about 106.67 by 54. Index 10, the 0 key, falls in column 1 of
    // row 3, and its frame starts at about (107.17, 162.5) and measures 106.17 by 53.5. The first
    // column has no gap on its left, so it is half a point wider than the others.
    for (std::size_t index = 0; index < m_keys.size(); ++index) {
        const int column = int(index) % padColumns, row = int(index) / padColumns;
        const CGFloat left = column > 0 ? hairline : 0;
        const CGRect frame =
            CGRectMake(column * width + left, row * height + hairline, width - left, height - hairline);
        m_keys[index]->setFrame(frame);
        // Keys without letters have no view with this tag and are skipped. In a key 53.5 high the
        // label starts at 26.75 + 8 = 34.75.
        if (Ref<UIView> letters = m_keys[index]->viewWithTag(letterTag))
            letters->setFrame(CGRectMake(0, frame.size.height / 2 + 8, frame.size.width, 12));
    }
}

void UIKeyboard::typeKey(const id& key) {
    Ref<UIButton> button = cast<UIButton>(key);
    // The field is looked up at each tap and not stored, so a key follows the focus. If the first
    // responder is not a text field, the tap does nothing.
    Ref<UITextField> field = cast<UITextField>(UIResponder::currentFirstResponder());
    if (button && field)
        send<void>(id(field), "insertText:", button->currentTitle());
}

void UIKeyboard::deleteKey(const id&) {
    if (Ref<UITextField> field = cast<UITextField>(UIResponder::currentFirstResponder()))
        send<void>(id(field), "deleteBackward");
}
