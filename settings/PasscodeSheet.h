#pragma once

#include "host/uikit/UINavigationController.h"
#include "host/uikit/UITextField.h"

#include <string>
#include <utility>
#include <vector>

// The passcode page's entry sheet: a white page titled in its own navigation bar with Cancel at the
// right, label groups of a prompt over four boxes (the one at offset 0 visible, the others waiting
// beside it), and a text field outside the visible area that the number pad feeds.
struct PasscodeSheet {
    struct Group {
        std::string promptKey;
        CGFloat offsetInWidths; // 0 visible, -1 to the left, 1 to the right
    };

    // Builds and presents the sheet from the key window's root view controller.
    static void present(const id& page, const std::string& titleKey, SEL cancel, SEL handler,
                        const std::vector<Group>& groups);
    static void dismiss(std::function<void()> completion);

    // The box for digit k (1 to 4) of a stage, in the sheet's view.
    static Ref<UIImageView> box(const Ref<UIView>& sheetView, int stage, int digit);
    static void showDot(const Ref<UIView>& sheetView, int stage, int digit, bool dot);
    static void resetStage(const Ref<UIView>& sheetView, int stage);
};

// The common digit entry: refuses a last character that is not a digit, fills the boxes, and answers the
// four digits once there are four. Each of its answers leaves the field as the step says.
std::optional<std::string> enterDigit(const Ref<UITextField>& field, int stage, bool& refused);
// A wrong entry: the vibration sound, the stage's boxes back to dashes, the field emptied.
void refuseEntry(const Ref<UITextField>& field, int stage);
