/*
 * Checks where the passcode sheet and its number pad lie, upright and in both landscapes, and that
 * typed digits reach the sheet's boxes. Views are measured on the upright screen by screenRect,
 * which tapOnScreen also uses to aim, so the same helpers serve turned and unturned windows. The
 * commands open the sheet first; only then can sheetView and UIKeyboard::activeKeyboard find the
 * live views, and boxes read back what was typed.
 */
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIEventDispatcher.h"
#include "host/uikit/UIKeyboard.h"
#include "host/uikit/UINavigationController.h"
#include "tests/settings/PaneTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

// The number pad under a passcode sheet, and the sheet turned to landscape.
namespace {

using namespace paneTest;

// Where a view lies on the upright screen, in points.
CGRect screenRect(const Ref<UIView>& view) {
    const CGRect b = view->bounds();
    CGFloat minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    // A turned window swaps its corners about, so the rectangle spans the smallest and largest of
    // all four: a sheet 1024 wide and 768 high in landscape comes out 768 wide and 1024 high.
    for (CGPoint corner : {CGPointMake(0, 0), CGPointMake(b.size.width, 0), CGPointMake(0, b.size.height),
                           CGPointMake(b.size.width, b.size.height)}) {
        const CGPoint p = view->window()->convertPointToScreen(view->convertPointToView(corner, nullptr));
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

void tapOnScreen(const Ref<UIView>& view) {
    const CGRect rect = screenRect(view);
    // Goes through the event dispatcher at the view's middle, so the key has to be hit where it
    // lies.
    UIEventDispatcher::shared().tap(CGPointMake(CGRectGetMidX(rect), CGRectGetMidY(rect)));
}

// The presented sheet's own page, whose subviews are the prompts, their boxes and the field.
Ref<UIView> sheetView() {
    Ref<UIViewController> root = UIApplication::sharedApplication()->keyWindow()->rootViewController();
    Ref<UINavigationController> sheet = cast<UINavigationController>(root->presentedViewController());
    return sheet ? sheet->topViewController()->view() : nullptr;
}

// A turned window's corners land a rounding error away from whole points.
constexpr double turnError = 1e-9;

// Stage 1 takes the new passcode and is where the sheet starts when none is stored. A bullet is a
// typed digit, a dash an empty box.
std::string boxes(SimulatedDevice& device) {
    return device.dump("pane")["presented"]["passcode"][1]["boxes"];
}

TEST(PasscodeKeypad, TheNumberPadLiesUnderTheSheetsBoxesAndTypesIntoItsField) {
    SimulatedDevice device;
    device.run(passcodePage() + "settings-app tap Change Passcode");
    Ref<UIKeyboard> keyboard = UIKeyboard::activeKeyboard();
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(device.dump("pane")["presented"]["keyboard"], "number pad");
    const CGRect pad = screenRect(keyboard);
    EXPECT_EQ(pad.origin.x, 0);
    EXPECT_EQ(pad.size.width, 768);
    EXPECT_EQ(CGRectGetMaxY(pad), 1024);
    EXPECT_EQ(pad.size.height, UIKeyboard::heightFor(false));
    ASSERT_TRUE(sheetView());
    // Subview 5 is the second stage's prompt, and 9 the last of its four boxes.
    const Ref<UIView> lastBox = sheetView()->subviews()[9];
    EXPECT_LT(CGRectGetMaxY(screenRect(lastBox)), pad.origin.y);

    device.run("settings-app tap 1\nsettings-app tap 2");
    EXPECT_EQ(boxes(device), "\u2022\u2022\u2013\u2013");
    // The last key deletes: two bullets become one.
    tapOnScreen(keyboard->keys().back());
    EXPECT_EQ(boxes(device), "\u2022\u2013\u2013\u2013");
    // The blank key types nothing.
    tapOnScreen(keyboard->keys()[9]);
    EXPECT_EQ(boxes(device), "\u2022\u2013\u2013\u2013");

    device.run("settings-app tap Cancel");
    EXPECT_FALSE(UIKeyboard::activeKeyboard());
}

TEST(PasscodeKeypad, TurnedToLandscapeTheSheetAndItsPadCoverTheTurnedScreen) {
    SimulatedDevice device;
    device.run(passcodePage() + "settings-app tap Change Passcode\nsettings-app rotate 3");
    ASSERT_TRUE(sheetView());
    const CGRect sheet = screenRect(sheetView());
    EXPECT_NEAR(sheet.size.width, 768, turnError);
    EXPECT_NEAR(sheet.size.height, 1024, turnError);
    // The sheet's own bounds are 1024 wide although it spans only 768 points of the upright
    // screen's width.
    EXPECT_NEAR(sheetView()->bounds().size.width, 1024, turnError);
    // Landscape left puts the interface's bottom edge on the screen's left.
    const CGRect pad = screenRect(UIKeyboard::activeKeyboard());
    EXPECT_NEAR(pad.origin.x, 0, turnError);
    // The pad's height runs along the upright screen's width here, so the landscape height is
    // compared with a width.
    EXPECT_NEAR(pad.size.width, UIKeyboard::heightFor(true), turnError);
    EXPECT_NEAR(pad.size.height, 1024, turnError);
    device.run("settings-app tap 7");
    EXPECT_EQ(boxes(device), "\u2022\u2013\u2013\u2013");
}

TEST(PasscodeKeypad, OpenedInLandscapeTheSheetCentresItsPromptAboveThePad) {
    SimulatedDevice device;
    device.run(passcodePage() + "settings-app rotate 4\nsettings-app tap Change Passcode");
    const Ref<UIView> sheet = sheetView();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->bounds().size.width, 1024);
    const Ref<UIView> prompt = sheet->subviews()[5];
    EXPECT_DOUBLE_EQ(CGRectGetMidX(prompt->frame()), 512);
    const Ref<UIView> lastBox = sheet->subviews()[9];
    // The box's frame is in the sheet's own coordinates, so the pad's top is worked out there too:
    // the sheet's height less the pad's.
    const CGFloat padTop = sheet->bounds().size.height - UIKeyboard::heightFor(true);
    EXPECT_LT(CGRectGetMaxY(lastBox->frame()), padTop);
    // Landscape right: the bottom edge is the screen's right.
    EXPECT_NEAR(CGRectGetMaxX(screenRect(UIKeyboard::activeKeyboard())), 768, turnError);
}

} // namespace
