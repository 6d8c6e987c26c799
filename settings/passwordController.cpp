/*
 * Runs the passcode settings and three uses of one passcode sheet: the gate shown when the page
 * opens, the confirmation of a lock switch flip, and the change of passcode. Each use has its own
 * text handler, called as digits are typed, and a cancel handler. The file-level stage,
 * newPasscode and pending carry a sheet's progress between those calls. The shared flag showed
 * marks a sheet as up, so that an appearance of the page meanwhile does not present another one.
 */
#include "settings/passwordController.h"

#include "host/preferences/PSTableCell.h"
#include "host/uikit/UINavigationController.h"
#include "settings/PaneGlobals.h"
#include "settings/PasscodeSheet.h"
#include "tweak/core/PasscodeDigest.h"
#include "tweak/core/SettingsStore.h"

namespace {

// The change sheet's stage: 0 the current passcode, 1 the new one, 2 its confirmation, 3 done.
int stage = 0;
// The new passcode typed in stage 1, held only until the change sheet closes.
std::string newPasscode;
// The value of `pass` to store once the lock switch's flip is confirmed.
std::optional<PlistValue> pending;

// No stored passcode reads as an empty string, which the callers take to mean that none has been
// set.
std::string storedPasscode() {
    return settingsStore::stringValue("password").value_or("");
}

// The setting holds a digest, so typed digits cannot be compared with it directly.
bool matchesStored(const std::string& digits) {
    return passcodeMatchesDigest(digits, storedPasscode());
}

// A sheet that asks only for the current passcode: true once four digits typed match it; four that do
// not are refused.
bool currentPasscodeEntered(const id& sender) {
    Ref<UITextField> field = cast<UITextField>(sender);
    bool refused = false;
    std::optional<std::string> digits = field ? enterDigit(field, 0, refused) : std::nullopt;
    if (!digits)
        return false;
    if (!matchesStored(*digits)) {
        // The sheet stays open after a refusal, so the user can try again.
        refuseEntry(field, 0);
        return false;
    }
    return true;
}

void forgetNewPasscode() {
    wipeDigits(newPasscode);
}

void closeSheet() {
    // The flag drops only in the completion callback, so the page still counts as covered while
    // the sheet is closing.
    PasscodeSheet::dismiss([] { showed = false; });
}

// Slides the sheet's subviews [first, last] one sheet width to the left.
void slideLeft(const Ref<UIView>& sheet, std::size_t first, std::size_t last) {
    const CGFloat distance = sheet->frame().size.width;
    UIView::animateWithDurationAnimations(0.25, [&] {
        // The bound on subviews().size() stops the loop early when the sheet has fewer subviews
        // than the range asks for.
        for (std::size_t i = first; i <= last && i < sheet->subviews().size(); ++i) {
            Ref<UIView> view = sheet->subviews()[i];
            view->setFrame(CGRectOffset(view->frame(), -distance, 0));
        }
    });
}

} // namespace

PSSpecifierList passwordController::specifiers() {
    return keptList([this] {
        // The lock group and its switch must stay at indexes 0 and 1, because the handlers below
        // reload them by those numbers. The optional Touch ID rows come after them for that
        // reason.
        PSSpecifierList list = {group("desc_sec"), switchRow("security", "setEnable:", "enable")};
        if (settingsStore::boolValue("hasTouchID")) {
            list.push_back(group("desc_id"));
            list.push_back(switchRow("touchid"));
        }
        Ref<PSSpecifier> whereRow = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
            translated("where"), id(this),
            "setValue:forSpecifier:", "getValue:", objc_getClass("NewPSListItemsController"),
            PSTableCell::cellTypeFromString("PSLinkListCell"), nullptr);
        // The first list holds the values and the second the titles shown for them, so the values
        // stay the same in every language.
        whereRow->setValuesTitles({"lockscreen", "every", "everyoff"},
                                  {translated("lockscreen"), translated("every"), translated("everyoff")});
        Ref<PSSpecifier> change = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
            translated("change_pass"), id(this), SEL(), SEL(), nullptr,
            PSTableCell::cellTypeFromString("PSButtonCell"), nullptr);
        change->setPropertyForKey(NSInteger(2), "alignment");
        change->setAction("changePass");
        for (auto& row : PSSpecifierList{group("desc_clear"), switchRow("clear"), group("desc_ask"),
                                         switchRow("ask"), group("desc_where"), whereRow})
            list.push_back(row);
        Ref<PSSpecifier> changeGroup = group();
        changeGroup->setPropertyForKey(translated("change_pass"), "footerText");
        list.push_back(changeGroup);
        list.push_back(change);
        return list;
    });
}

void passwordController::viewWillAppear(BOOL animated) {
    PaneListController::viewWillAppear(animated);
    // The two flags are the Settings app's for its whole life; a gate left unanswered or a chooser left
    // for another page must not open a page pushed afresh. Only a return to this page may skip the gate.
    const bool returning = m_appeared;
    // Set only after the old value has been copied to returning; the other way round, the first
    // appearance would already look like a return.
    m_appeared = true;
    if (!returning) {
        showed = false;
        whereShowed = false;
    }
    if (showed)
        return;
    if (whereShowed) {
        // The flag excuses one return from the chooser and is then cleared, so a later appearance
        // is checked again.
        whereShowed = false;
        return;
    }
    // The gate needs both a stored passcode and the lock switched on.
    if (storedPasscode().empty() || !settingsStore::boolValue("pass"))
        return;
    showed = true;
    PasscodeSheet::present(id(this), "write", "dismiss", "textFieldDidChange:", {{"write", 0}});
}

void passwordController::textFieldDidChange(const id& sender) {
    if (currentPasscodeEntered(sender))
        closeSheet();
}

void passwordController::dismiss() {
    // The callback holds a reference, so the page outlives the sheet's dismissal and can still be
    // popped. Cancelling the gate leaves the page instead of revealing it.
    Ref<passwordController> page(this);
    PasscodeSheet::dismiss([page] {
        send<id>(page->navigationController(), "popViewControllerAnimated:", YES);
        showed = false;
    });
}

std::optional<PlistValue> passwordController::enable() {
    // Reads the store and not pending, so the switch shows the old state until the passcode has
    // been confirmed.
    return settingsStore::value("pass");
}

void passwordController::setEnable(const PlistValue& value) {
    showed = true;
    if (storedPasscode().empty()) {
        settingsStore::update([&](PlistDictionary& settings) { settings.set("pass", value); });
        return;
    }
    // With a passcode stored, turning the lock on or off has to be confirmed first. The wanted
    // value waits here for textFieldDidChange1, or is dropped by dismiss1.
    pending = value;
    PasscodeSheet::present(id(this), "write", "dismiss1", "textFieldDidChange1:", {{"write", 0}});
}

void passwordController::textFieldDidChange1(const id& sender) {
    if (!currentPasscodeEntered(sender))
        return;
    // Read-modify-write now: keys written while the sheet was up (by SpringBoard, another page) stay.
    if (pending)
        settingsStore::update([&](PlistDictionary& settings) { settings.set("pass", *pending); });
    closeSheet();
    // Reloaded after the update, so the switch reads the value just stored.
    reloadSpecifierAtIndexAnimated(0, YES);
    reloadSpecifierAtIndexAnimated(1, YES);
    pending.reset();
}

// Cancels both the switch confirmation and the change sheet, so it clears what either may have
// left. The reload puts the switch back to the stored value.
void passwordController::dismiss1() {
    closeSheet();
    pending.reset();
    forgetNewPasscode();
    reloadSpecifierAtIndexAnimated(0, YES);
    reloadSpecifierAtIndexAnimated(1, YES);
}

void passwordController::changePass() {
    showed = true;
    forgetNewPasscode();
    if (!storedPasscode().empty()) {
        stage = 0;
        // The numbers place each step in sheet widths: the old passcode in view at 0, the other
        // two waiting at 1. Each slide then moves a step by one width.
        PasscodeSheet::present(id(this), "change_pass", "dismiss1",
                               "textFieldDidChange2:", {{"old", 0}, {"new_pass", 1}, {"rewrite", 1}});
    } else {
        // With no passcode to check, the sheet starts at the new one, with the old step already at
        // -1, just where the first slide would have put it.
        stage = 1;
        PasscodeSheet::present(id(this), "change_pass", "dismiss1",
                               "textFieldDidChange2:", {{"old", -1}, {"new_pass", 0}, {"rewrite", 1}});
    }
}

void passwordController::textFieldDidChange2(const id& sender) {
    Ref<UITextField> field = cast<UITextField>(sender);
    if (!field)
        return;
    bool refused = false;
    std::optional<std::string> digits = enterDigit(field, stage, refused);
    // Copied on each accepted change, before the fourth digit is checked, because the field is
    // cleared once the stage is complete. A refused entry must not replace what is held.
    if (stage == 1 && !refused)
        newPasscode = field->text();
    if (!digits)
        return;
    Ref<UIView> sheet = field->superview();
    if (stage == 0) {
        if (!matchesStored(*digits))
            return refuseEntry(field, 0);
        stage = 1;
        // Each step takes five subviews, so 0 to 9 are the old and new steps: old goes from 0 to
        // -1 and new from 1 to 0, while the confirmation stays at 1.
        slideLeft(sheet, 0, 9);
        field->setText("");
    } else if (stage == 1) {
        stage = 2;
        // Subviews 5 to 14 are the new step and the confirmation: new leaves to -1 and the
        // confirmation arrives at 0.
        slideLeft(sheet, 5, 14);
        field->setText("");
    } else if (stage == 2) {
        // The stage stays at 2 and newPasscode is kept, so only the confirmation has to be typed
        // again.
        if (*digits != newPasscode)
            return refuseEntry(field, 2);
        stage = 3;
        // The digest is taken before forgetNewPasscode wipes the digits, and only the digest
        // reaches the settings.
        const std::string digest = passcodeDigest(newPasscode);
        settingsStore::update(
            [&](PlistDictionary& settings) { settings.set("password", PlistValue::string(digest)); });
        forgetNewPasscode();
        closeSheet();
    }
}

TRIVELA_CLASS(passwordController, [](ClassBuilder<passwordController>& cls) {
    cls.method<&passwordController::enable>("enable");
    cls.method<&passwordController::setEnable>("setEnable:");
    cls.method<&passwordController::changePass>("changePass");
    cls.method<&passwordController::dismiss>("dismiss");
    cls.method<&passwordController::dismiss1>("dismiss1");
    cls.method<&passwordController::textFieldDidChange>("textFieldDidChange:");
    cls.method<&passwordController::textFieldDidChange1>("textFieldDidChange1:");
    cls.method<&passwordController::textFieldDidChange2>("textFieldDidChange2:");
});
