/*
 * Presents a passcode entry sheet and turns the edits of its off-screen text field into dots and
 * dashes. No state is held here: the digits live in the field, and a box is found by its position
 * among the sheet's subviews. That position depends on the order in which present adds them, so
 * the groups must come first and the field last. enterDigit and refuseEntry reach the boxes
 * through the field's superview.
 */
#include "settings/PasscodeSheet.h"

#include "host/audiotoolbox/AudioServices.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UIWindow.h"
#include "settings/PaneListController.h"
#include "settings/PanePaths.h"

namespace {

// Null when there is no key window; present and dismiss then skip their call on it.
Ref<UIViewController> presenter() {
    Ref<UIWindow> key = UIApplication::sharedApplication()->keyWindow();
    return key ? key->rootViewController() : nullptr;
}

Ref<UIImage> boxImage(bool dot) {
    return UIImage::imageWithContentsOfFile(paneImage(dot ? "dot.png" : "dash.png"));
}

// Adds the label, then four boxes: five subviews per group, the stride that box() counts by.
// Changing their number or order breaks that lookup.
void addGroup(const Ref<UIView>& sheet, const PasscodeSheet::Group& group, CGFloat available) {
    const CGFloat Wv = sheet->frame().size.width;
    Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectZero);
    label->setText(translated(group.promptKey));
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 16));
    label->sizeToFit();
    const CGSize l = label->frame().size;
    // Centres the label in its group's own sheet width: with a 320-point sheet and a 200-point
    // label, offset 0 gives x = 60 and offset 1 gives 380.
    const CGFloat x = group.offsetInWidths * Wv + (Wv - l.width) / 2;
    label->setFrame(CGRectMake(x, (available + l.height) / 4, l.width, l.height));
    sheet->addSubview(label);
    for (int i = 0; i < 4; ++i) {
        Ref<UIImageView> box = alloc<UIImageView>()->initWithFrame(CGRectZero);
        box->setImage(boxImage(false));
        box->sizeToFit();
        const CGSize b = box->frame().size;
        box->setBackgroundColor(UIColor::clearColor());
        // Spreads the boxes over the label's width: for a 200-point label at 60 and 20-point
        // boxes, x is 60, 120, 180 and 240, so the last box ends at 260 with the label.
        box->setFrame(
            CGRectMake(x + i * (l.width - b.width) / 3, (available + b.height) * 3 / 8, b.width, b.height));
        sheet->addSubview(box);
    }
}

} // namespace

void PasscodeSheet::present(const id& page, const std::string& titleKey, SEL cancel, SEL handler,
                            const std::vector<Group>& groups) {
    Ref<UIViewController> content = alloc<UIViewController>();
    Ref<UINavigationController> navigation =
        alloc<UINavigationController>()->initWithRootViewController(content);
    Ref<UIView> sheet = content->view();
    sheet->setBackgroundColor(UIColor::whiteColor());
    content->setTitle(translated(titleKey));
    content->navigationItem()->setRightBarButtonItem(alloc<UIBarButtonItem>()->initWithTitleStyleTargetAction(
        translated("cancel"), UIBarButtonItemStyleBordered, page, cancel));
    const CGRect frame = sheet->frame();
    const CGFloat available = frame.size.height - navigation->navigationBar()->frame().size.height;
    for (const Group& group : groups)
        addGroup(sheet, group, available);
    Ref<UITextField> field =
        alloc<UITextField>()->initWithFrame(CGRectMake(frame.size.width, frame.size.height, 10, 10));
    field->setKeyboardType(UIKeyboardTypeNumberPad);
    field->addTargetActionForControlEvents(page, handler, UIControlEventEditingChanged);
    sheet->addSubview(field);
    if (Ref<UIViewController> from = presenter())
        from->presentViewControllerAnimatedCompletion(navigation, YES, nullptr);
    field->becomeFirstResponder();
}

void PasscodeSheet::dismiss(std::function<void()> completion) {
    // The field's digits go with the sheet.
    if (Ref<UITextField> field = cast<UITextField>(UIResponder::currentFirstResponder())) {
        field->setText("");
        field->resignFirstResponder();
    }
    if (Ref<UIViewController> from = presenter())
        from->dismissViewControllerAnimatedCompletion(YES, std::move(completion));
}

// Stage 1, digit 3 is index 5 * 1 + 3 = 8, because the second label sits at 5 and its boxes at 6
// to 9. Digit 0 or 5 would land on a label, so both give null, as does an index past the last
// subview.
Ref<UIImageView> PasscodeSheet::box(const Ref<UIView>& sheetView, int stage, int digit) {
    const std::size_t index = std::size_t(5 * stage + digit);
    if (!sheetView || digit < 1 || digit > 4 || index >= sheetView->subviews().size())
        return nullptr;
    return cast<UIImageView>(sheetView->subviews()[index]);
}

void PasscodeSheet::showDot(const Ref<UIView>& sheetView, int stage, int digit, bool dot) {
    if (Ref<UIImageView> view = box(sheetView, stage, digit))
        view->setImage(boxImage(dot));
}

void PasscodeSheet::resetStage(const Ref<UIView>& sheetView, int stage) {
    for (int digit = 1; digit <= 4; ++digit)
        showDot(sheetView, stage, digit, false);
}

// An empty answer means an unfinished entry or a removed character; `refused` tells the two apart.
std::optional<std::string> enterDigit(const Ref<UITextField>& field, int stage, bool& refused) {
    refused = false;
    std::string text = field->text();
    Ref<UIView> sheet = field->superview();
    if (!text.empty() && (text.back() < '0' || text.back() > '9')) {
        // Only the last character is tested, so a multi-byte character goes whole.
        std::size_t end = text.size() - 1;
        // Steps back over UTF-8 continuation bytes: "12é" is four bytes, so `end` goes from 3 to 2
        // and "12" remains.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        field->setText(text.substr(0, end));
        refused = true;
        return std::nullopt;
    }
    // The same two calls serve typing and deleting one digit: with "12", box 2 becomes a dot and
    // box 3 a dash. With empty text only box 1 is set to a dash.
    const int n = int(text.size());
    if (n > 0)
        PasscodeSheet::showDot(sheet, stage, n, true);
    if (n != 4) {
        PasscodeSheet::showDot(sheet, stage, n + 1, false);
        return std::nullopt;
    }
    return text;
}

void refuseEntry(const Ref<UITextField>& field, int stage) {
    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
    PasscodeSheet::resetStage(field->superview(), stage);
    field->setText("");
}
