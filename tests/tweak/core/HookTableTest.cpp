/*
 * Checks the methods and hooks that the extension puts into the system's classes. One test
 * compares a table of them with the runtime's methods on two simulated systems. The others put
 * `Previous` recorders in place before the extension loads, so that its hooks end up calling the
 * recorders. A recorder's `seen` callback reads the extension's state at that instant, which tells
 * whether the hook's own work came before or after passing on. The callbacks are static, so
 * `TearDown` clears them before the locals they use are gone.
 */
#include "host/passkit/PKFingerprintGlyphView.h"
#include "host/runtime/Runtime.h"
#include "host/springboard/SBIconView.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/statusbar/UIStatusBar.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"
#include "tests/tweak/badges/HomeScreenProbe.h"
#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

// The load step's table: every row is in place once the extension is loaded, and each hooked row calls
// the implementation it replaced first, last, never or only when the press was not taken. Recording hooks
// installed just before the extension loads, as a package loaded earlier would install its own, stand for
// those previous implementations and see when, and with what, they are called.

namespace {

// One method that the extension installs. A row with an `encoding` is a method it adds, and the
// runtime must report exactly that type string; a row without one is a hook over a method the
// class already has.
struct Row {
    // Ties a row to its recorder: `Previous` finds its class and selector by this value, so
    // renumbering a row means changing the recorder aliases as well.
    int number;
    const char* className;
    const char* selector;
    const char* encoding; // nullptr for a hooked row
    const char* onlyOn;   // the one system that has the hooked method, or nullptr
};

// The 64-bit build registers BOOL results as "B" and the float arguments and results as doubles.
const Row hookTable[] = {
    {1, "SpringBoard", "applicationDidFinishLaunching:", nullptr, nullptr},
    {2, "SpringBoard", "removePulse", "v@:", nullptr},
    {3, "SpringBoard", "makePulse:", "v@:@", nullptr},
    {4, "SpringBoard", "pulse:", "v@:@", nullptr},
    {5, "SpringBoard", "checkBadges", "c@:", nullptr},
    {6, "SpringBoard", "trivelaWillRotate:", "v@:@", nullptr},
    {7, "SpringBoard", "getSysInfoByName:", "@@:*", nullptr},
    {8, "SpringBoard", "modelIdentifier", "@@:", nullptr},
    {9, "SpringBoard", "hasTouchID", "c@:", nullptr},
    {10, "SpringBoard", "hasBigScreen", "c@:", nullptr},
    {11, "SpringBoard", "preferenceChangesByMe", "v@:", nullptr},
    {12, "SpringBoard", "isTrivela:", "B@:@", nullptr},
    {13, "SpringBoard", "getForeGround:", "@@:i", nullptr},
    {14, "SpringBoard", "statusBarItemViews", "@@:", nullptr},
    {15, "SpringBoard", "trivela", "@@:", nullptr},
    {16, "SpringBoard", "dismisTrivelaUI", "v@:", nullptr},
    {17, "SpringBoard", "imageForOrientation:path:", "@@:i@", nullptr},
    {18, "SpringBoard", "prepareUI:", "v@:@", nullptr},
    {19, "SpringBoard", "unlockTap:", "v@:@", nullptr},
    {20, "SpringBoard", "dismisTrivelaUIorDelete:", "v@:@", nullptr},
    {21, "SpringBoard", "tapNumber:", "v@:@", nullptr},
    {22, "SpringBoard", "tryAgain:", "v@:@", nullptr},
    {23, "SpringBoard", "animateError:duration:first:sign:", "v@:@iii", nullptr},
    {24, "SpringBoard", "usePasscode", "v@:", nullptr},
    {25, "SpringBoard", "useTochID", "v@:", nullptr},
    {26, "SpringBoard", "liveClock", "v@:", nullptr},
    {27, "SpringBoard", "DegreesToRadians:", "d@:d", nullptr},
    {28, "SpringBoard", "DegreesToNumber:", "@@:d", nullptr},
    {29, "SpringBoard", "swipeToClose:", "v@:@", nullptr},
    {30, "SpringBoard", "close:", "v@:@", nullptr},
    {31, "SpringBoard", "closeIcon:", "v@:@", nullptr},
    {32, "SpringBoard", "tapPressEvent:", "v@:@", nullptr},
    {33, "SpringBoard", "longPressEvent:", "v@:@", nullptr},
    {34, "SpringBoard", "okay", "v@:", nullptr},
    {35, "SpringBoard", "dismissRequest", "v@:", nullptr},
    {36, "SpringBoard", "tap", "v@:", nullptr},
    {37, "SpringBoard", "alphaStatusBar:", "v@:@", nullptr},
    {38, "SpringBoard", "unlockTrivela:", "v@:i", nullptr},
    {39, "UIStatusBarItemView", "setUserInteractionEnabled:", nullptr, nullptr},
    {40, "UIStatusBarItemView", "isTrivela:", "B@:@", nullptr},
    {41, "UIStatusBarItemView", "initWithItem:data:actions:style:", nullptr, nullptr},
    {42, "SBUIController", "setEditing", "v@:", nullptr},
    {43, "SBUIController", "clickedMenuButton", nullptr, nullptr},
    {44, "SBUIController", "handleMenuDoubleTap", nullptr, nullptr},
    {45, "SBBannerController", "_presentBannerForContext:reason:", nullptr, nullptr},
    {46, "UIWindow", "_shouldCreateContextAsSecure", nullptr, nullptr},
    {47, "SBLockScreenViewController", "_handleDisplayTurnedOff", nullptr, nullptr},
    {48, "SBLockScreenViewController", "_handleDisplayTurnedOn", nullptr, "ipad2-ios7"},
    {49, "SBLockScreenViewController", "_handleDisplayTurnedOn:", nullptr, "ipad-air2"},
    {50, "SBLockScreenViewController", "prepareForUIUnlock", nullptr, nullptr},
    {51, "UIStatusBar", "_touchShouldProduceReturnEvent", nullptr, nullptr},
    {52, "SBIconBadgeView", "init", nullptr, nullptr},
    {53, "SBIconBadgeView", "_resizeForTextImage:", nullptr, nullptr},
    {54, "SBIconView", "_updateAccessoryViewWithAnimation:", nullptr, nullptr},
    {55, "PKFingerprintGlyphView", "_setProgress:withDuration:forShapeLayerAtIndex:", nullptr, nullptr},
    {56, "SBApplication", "willActivate", nullptr, nullptr},
    {57, "SBApplication", "willAnimateDeactivation:", nullptr, nullptr},
};

// The parameter is the device model, which also settles the system; rows 48 and 49 are each
// expected on only one of the two.
class TheHookTable : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(TheHookTable, StandsWholeOnceTheExtensionIsLoaded) {
    // A row added to or taken from the table must be counted here and, when it is a hook, in the
    // next check too.
    ASSERT_EQ(std::size(hookTable), 57u);
    EXPECT_EQ(std::count_if(std::begin(hookTable), std::end(hookTable),
                            [](const Row& row) { return !row.encoding; }),
              18);
    SimulatedDevice device;
    std::map<int, IMP> before;
    // The snapshot has to be taken in this callback: earlier than the load no extension method
    // exists, and after it the replaced implementations can no longer be read from the classes.
    // The lookup also finds inherited methods, so an added row must be absent from the
    // superclasses too.
    device.simulator().setBeforeExtensionLoads([&] {
        for (const Row& row : hookTable) {
            if (const Method* method = class_getInstanceMethod(objc_getClass(row.className), row.selector))
                before[row.number] = method->imp;
        }
    });
    device.run(std::string("device ") + GetParam() + "\nboot");
    for (const Row& row : hookTable) {
        SCOPED_TRACE("row " + std::to_string(row.number) + ": " + row.className + " " + row.selector);
        Class* cls = objc_getClass(row.className);
        ASSERT_TRUE(cls);
        const Method* method = cls->ownMethod(row.selector);
        // Row 48 is expected on `ipad2-ios7` alone and row 49 on `ipad-air2` alone. One side is
        // turned into a `std::string` because comparing two `const char*` values would compare
        // addresses, not texts.
        if (row.onlyOn && GetParam() != std::string(row.onlyOn)) {
            EXPECT_FALSE(method) << "this system has no such method to hook";
            continue;
        }
        ASSERT_TRUE(method);
        if (row.encoding) {
            EXPECT_EQ(before.count(row.number), 0u) << "added: the class had no such method";
            EXPECT_EQ(method->types, row.encoding);
        } else {
            // Fatal on purpose: for a row missing from the map, `before[row.number]` below would
            // insert an empty entry, and the comparison would then pass without having compared
            // anything.
            ASSERT_EQ(before.count(row.number), 1u) << "hooked: the class had the method";
            EXPECT_NE(method->imp, before[row.number]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, TheHookTable, ::testing::Values("ipad-air2", "ipad2-ios7"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so `ipad-air2` becomes `ipadair2`.
                             std::erase(name, '-');
                             return name;
                         });

namespace {

// What each recorder's TearDown must forget.
std::vector<void (*)()>& recorderResets() {
    // The same reset may be listed more than once; running it again only clears a callback that is
    // already empty.
    static std::vector<void (*)()> resets;
    return resets;
}

// Stands for the implementation a hook replaced: counts its calls and tells `seen` of each one, with the
// arguments it was given, before passing on. It hooks the method of its row of the table.
template <int Number, class R, class... A> struct Previous {
    // Filled in by `MSHookMessageEx` with the implementation found at installation. `hook` calls
    // it unconditionally, so no message may reach `hook` before that.
    static inline R (*implementation)(id, SEL, A...) = nullptr;
    // Optional. Set before the boot it also sees the calls of the launch; set later it sees only
    // what follows.
    static inline std::function<void(A...)> seen;
    static inline int calls = 0;
    // The callback runs before the replaced method does. It therefore sees what the extension has
    // done so far, but nothing yet of the system's own work for this call.
    static R hook(id self, SEL selector, A... args) {
        ++calls;
        if (seen)
            seen(args...);
        return implementation(self, selector, args...);
    }
    static void install() {
        // The result is dereferenced without a test, so `Number` must be the number of a row in
        // the table.
        const Row& row = *std::find_if(std::begin(hookTable), std::end(hookTable),
                                       [](const Row& each) { return each.number == Number; });
        Class* cls = objc_getClass(row.className);
        // A row tied to one system may be missing on the other and is passed over. For the
        // remaining rows a missing method fails the test, as the recorder would never be called
        // and its silence would prove nothing.
        if (!class_getInstanceMethod(cls, row.selector)) {
            if (!row.onlyOn)
                ADD_FAILURE() << "nothing to stand for: " << row.className << " " << row.selector;
            return;
        }
        MSHookMessageEx(cls, row.selector, &hook, &implementation);
        // The lambda captures nothing, since `seen` is static, and so converts to the plain
        // function pointer that the list holds.
        recorderResets().push_back([] { seen = nullptr; });
    }
};

// The fold calls `install()` once for each type, from left to right.
template <class... Recorder> void installRecorders() {
    (Recorder::install(), ...);
}

class HookOrderTest : public ::testing::Test {
protected:
    void boot(const std::string& settings, const std::string& model = "ipad-air2") {
        // Must be set before the script runs, because the extension loads during the boot. Hooked
        // at that point, a recorder is what the extension finds and saves as the implementation to
        // pass on to.
        device.simulator().setBeforeExtensionLoads([] { installPrevious(); });
        device.run("device " + model + "\nsettings " + settings + "\nboot\nwait 1");
    }
    template <class T> T global(const char* name) { return panel.global<T>(name); }
    bool isShow() { return global<bool>("isShow"); }
    bool locked() { return global<bool>("locked"); }
    std::vector<std::string> datas() { return global<std::vector<std::string>>("datas"); }

    static void installPrevious();
    // The recorders capture the test's locals; SpringBoard's objects still send messages while the process
    // exits, long after those locals are gone.
    void TearDown() override;

    // The two probes are built from the device, so it is declared first and destroyed last.
    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
    HomeScreenProbe home{device};
};

using LaunchFinished = Previous<1, void, id>;
using ItemInteraction = Previous<39, void, BOOL>;
using ItemInit = Previous<41, id, id, id, int, id>;
using MenuPress = Previous<43, BOOL>;
using MenuDoublePress = Previous<44, BOOL>;
using Banner = Previous<45, void, id, int>;
using SecureContext = Previous<46, BOOL>;
using DisplayOff = Previous<47, void>;
using DisplayOn = Previous<48, void>;
using DisplayOnWithContext = Previous<49, void, id>;
using UnlockPrepared = Previous<50, void>;
using ReturnEvent = Previous<51, BOOL>;
using BadgeInit = Previous<52, id>;
using BadgeResize = Previous<53, void, id>;
using AccessoryUpdate = Previous<54, void, BOOL>;
using GlyphProgress = Previous<55, void, CGFloat, NSTimeInterval, NSUInteger>;
using WillActivate = Previous<56, void>;
using WillDeactivate = Previous<57, void, BOOL>;

// Each hooked row of the table has its recorder here. One left out would stay at zero calls, and a
// test that expects zero would then pass without having watched anything.
void HookOrderTest::installPrevious() {
    installRecorders<LaunchFinished, ItemInteraction, ItemInit, MenuPress, MenuDoublePress, Banner,
                     SecureContext, DisplayOff, DisplayOn, DisplayOnWithContext, UnlockPrepared, ReturnEvent,
                     BadgeInit, BadgeResize, AccessoryUpdate, GlyphProgress, WillActivate, WillDeactivate>();
}

void HookOrderTest::TearDown() {
    for (void (*reset)() : recorderResets())
        reset();
}

// Under these settings the system's badge view is hidden and the extension's dot appears in its
// place.
const char* dots = R"({"enable": true, "b": true, "newb": true})";

} // namespace

TEST_F(HookOrderTest, LaunchAndTheStatusItemViewPassOnFirst) {
    // Starts with the value that fails the check below, so a recorder that never ran cannot look
    // like a success. The other flags in these tests start the same way.
    bool startedBefore = true;
    LaunchFinished::seen = [&](id) { startedBefore = global<bool>("Spring"); };
    // Static, so that a status-bar rebuild while the device is torn down finds it still there.
    static std::vector<BOOL> interaction;
    ItemInteraction::seen = [&](BOOL enabled) { interaction.push_back(enabled); };
    boot(R"({"enable": true})");
    EXPECT_EQ(LaunchFinished::calls, 1);
    EXPECT_FALSE(startedBefore) << "SpringBoard's own launch ran before the start-up";
    EXPECT_TRUE(global<bool>("Spring"));

    // `all_of` is true for an empty range, so without this check the next one would pass even if
    // no call had come.
    ASSERT_FALSE(interaction.empty());
    EXPECT_TRUE(std::all_of(interaction.begin(), interaction.end(), [](BOOL enabled) { return enabled; }))
        << "the status bar asks for NO; YES is passed on";
    EXPECT_GT(ItemInit::calls, 0);
    Ref<UIView> item = panel.statusItemView();
    ASSERT_TRUE(item);
    ASSERT_EQ(item->gestureRecognizers().size(), 1u) << "the view the previous init made is worked on";
}

TEST_F(HookOrderTest, AMenuPressPassesOnOnlyWhenThePanelDoesNotTakeIt) {
    boot(R"({"enable": true, "badge": true})");
    // The tap opens the panel, the single press closes it and the double press opens it again, so
    // neither press should have reached the system.
    device.run("tap-item\nwait 1\nhome\nwait 1\nhome2\nwait 1");
    EXPECT_EQ(MenuPress::calls, 0) << "the press closed the panel";
    EXPECT_EQ(MenuDoublePress::calls, 0) << "the double press opened the panel";
    // The double press closes the panel, so the single press after it finds nothing to close and
    // is the first to reach the system.
    device.run("home2\nwait 1\nhome\nwait 1");
    EXPECT_EQ(MenuDoublePress::calls, 0) << "the double press closed the panel";
    EXPECT_EQ(MenuPress::calls, 1) << "with the panel closed the press goes on";
    // The press follows the change with no wait between them, so the new value has to count at
    // once and not only after the next poll.
    device.run("settings {\"badge\": false}\nhome2\nwait 1");
    EXPECT_EQ(MenuDoublePress::calls, 1);
}

TEST_F(HookOrderTest, TheBannerAndTheDisplayGoingOffPassOnLast) {
    boot(R"({"enable": true})");
    bool shownWhenBannerPassed = true;
    // Read while the banner is being passed on, in the middle of the script line. After the line
    // has finished, `isShow` could not tell which of the two came first.
    Banner::seen = [&](id, int) { shownWhenBannerPassed = isShow(); };
    device.run("tap-item\nwait 1\nbanner Hi");
    EXPECT_EQ(Banner::calls, 1);
    EXPECT_FALSE(shownWhenBannerPassed) << "the panel was closing before the banner came";

    bool shownWhenDark = true, lockedWhenDark = false;
    DisplayOff::seen = [&] {
        shownWhenDark = isShow();
        lockedWhenDark = locked();
    };
    // The first wait lets the closing caused by the banner end, so the tap opens a panel anew and
    // the display goes off with it open.
    device.run("wait 1\ntap-item\nwait 1\ndisplay off");
    EXPECT_EQ(DisplayOff::calls, 1);
    EXPECT_FALSE(shownWhenDark);
    EXPECT_TRUE(lockedWhenDark);
}

TEST_F(HookOrderTest, TheDisplayTurningOnAndTheUnlockPassOnFirst) {
    boot(R"({"enable": true})");
    bool lockedWhenLit = false;
    // On the default model, `ipad-air2`, the lock screen is told through the form with one
    // argument; the next test covers the other form on iOS 7.
    DisplayOnWithContext::seen = [&](id) { lockedWhenLit = locked(); };
    bool shownWhenUnlockPassed = false;
    UnlockPrepared::seen = [&] { shownWhenUnlockPassed = isShow(); };
    device.run("display off\ndisplay on");
    EXPECT_EQ(DisplayOnWithContext::calls, 1);
    EXPECT_TRUE(lockedWhenLit) << "still dark for the extension when the previous one ran";
    EXPECT_FALSE(locked());
    // The device is lit but still on its lock screen, so the panel opens there and the unlock
    // finds it open.
    device.run("tap-item\nwait 1\nunlock");
    EXPECT_EQ(UnlockPrepared::calls, 1);
    EXPECT_TRUE(shownWhenUnlockPassed) << "the panel closes after the previous one ran";
    EXPECT_FALSE(isShow());
}

TEST_F(HookOrderTest, BeforeIOS8TheDisplayTurningOnPassesOnFirstToo) {
    boot(R"({"enable": true})", "ipad2-ios7");
    // Must turn true while the previous implementation runs; `locked` is cleared only afterwards.
    bool lockedWhenLit = false;
    DisplayOn::seen = [&] { lockedWhenLit = locked(); };
    device.run("display off\ndisplay on");
    EXPECT_EQ(DisplayOn::calls, 1);
    EXPECT_TRUE(lockedWhenLit);
    EXPECT_FALSE(locked());
}

TEST_F(HookOrderTest, WindowContextsAndStatusBarTouchesNeverAskThePrevious) {
    boot(R"({"enable": true})");
    // The last tap lands 10 points from the top, on the status bar, which makes the status bar put
    // its question about the touch.
    device.run("tap-item\nwait 1\ntap 700 1000\nwait 1\ntap 384 10\nwait 1");
    // The extension answers both questions itself, so neither previous implementation may be
    // called, not even to have its result dropped.
    EXPECT_EQ(SecureContext::calls, 0);
    EXPECT_EQ(ReturnEvent::calls, 0);
    for (const auto& window : UIWindow::allWindows()) {
        // Hidden windows are left out; the ones on show, the system's as well as the panel's, must
        // all be secure.
        if (!window->isHidden()) {
            EXPECT_TRUE(window->contextIsSecure()) << "level " << window->windowLevel();
        }
    }
    Ref<UIStatusBarWindow> statusBarWindow =
        cast<UIStatusBarWindow>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"));
    // Shows that the touch did get to the status bar. Without this, the zero count above could
    // simply mean that the question was never asked.
    EXPECT_GT(statusBarWindow->statusBar()->returnEventCount(), 0) << "the tap on the status bar returned";
}

TEST_F(HookOrderTest, TheBadgeHooksPassOnFirst) {
    const std::string notes = "com.apple.mobilenotes";
    bool recordedWhenResized = true;
    BadgeResize::seen = [&](id) {
        // Looked up at the time of the call: the app must not be listed yet, because the hook
        // records the badge only after passing on.
        std::vector<std::string> listed = datas();
        recordedWhenResized = std::find(listed.begin(), listed.end(), notes) != listed.end();
    };
    bool dotWhenUpdated = true;
    // Each update overwrites the flag, so the check below judges the latest one before it.
    AccessoryUpdate::seen = [&](BOOL) { dotWhenUpdated = home.dot(notes) != nullptr; };
    boot(dots);
    // Views may already have been made during the boot, so only the growth after this point
    // counts.
    int initsBefore = BadgeInit::calls;
    device.run("badge " + notes + " 4");
    EXPECT_GT(BadgeInit::calls, initsBefore);
    EXPECT_TRUE(home.badgeView(notes)->isHidden()) << "the view the previous init made is worked on";
    EXPECT_FALSE(recordedWhenResized);
    // The new badge is expected at the head of the list.
    EXPECT_EQ(datas().front(), notes);
    EXPECT_FALSE(dotWhenUpdated);
    EXPECT_TRUE(home.dot(notes));

    // Not a value an alpha normally has, so the check for 1 fails if the recorder never runs.
    CGFloat dotAlpha = -1;
    WillActivate::seen = [&] { dotAlpha = home.dot(notes)->alpha(); };
    device.run("launch " + notes + "\nwait 1");
    EXPECT_EQ(dotAlpha, 1) << "the dot fades after the previous one ran";
    EXPECT_EQ(home.dot(notes)->alpha(), 0);
    // `dotAlpha` still holds 1 from the launch, so the check for 0 also fails if this recorder is
    // not called.
    WillDeactivate::seen = [&](BOOL) { dotAlpha = home.dot(notes)->alpha(); };
    device.run("home\nwait 1");
    EXPECT_EQ(dotAlpha, 0);
    EXPECT_EQ(home.dot(notes)->alpha(), 1);
}

TEST_F(HookOrderTest, TheGlyphPassesOnLastWithItsPaceWhileTheTouchIDPageIsInFront) {
    boot(R"({"enable": true, "fast": true})");
    std::vector<NSTimeInterval> durations;
    GlyphProgress::seen = [&](CGFloat, NSTimeInterval duration, NSUInteger) {
        durations.push_back(duration);
    };
    // The test makes the glyph view itself and sends it the message directly, so no finger has to
    // be simulated.
    Ref<PKFingerprintGlyphView> glyph = alloc<PKFingerprintGlyphView>();
    auto setProgress = [&] {
        send<void>(glyph, "_setProgress:withDuration:forShapeLayerAtIndex:", CGFloat(1), NSTimeInterval(0.9),
                   NSUInteger(0));
    };
    setProgress();
    // Only the two flags that the hook goes by are set; no panel is opened behind them, which is
    // why they are put back right after the call.
    device.setExtension({{"isShow", true}, {"requireFinger", true}});
    setProgress();
    device.setExtension({{"isShow", false}, {"requireFinger", false}});
    ASSERT_EQ(durations.size(), 2u);
    EXPECT_EQ(durations[0], 0.9) << "unchanged while the Touch ID page is not in front";
    // The duration asked for is replaced, not scaled: 0.5 / 4 = 0.125, while a quarter of the 0.9
    // passed in would be 0.225.
    EXPECT_EQ(durations[1], 0.125) << "half a second, quartered by fast";
}

namespace {

int bareDisplayOnCalls = 0;
// Plays the system's own method and does nothing but count, so a change of `locked` could come
// only from the extension's hook.
void bareDisplayOn(id, SEL) {
    ++bareDisplayOnCalls;
}

} // namespace

// From 8.0 the form without argument only passes on: the form with one argument clears `locked`. The
// simulated iOS 8 lock screen has only that form, so the test gives it the other, as a later system might.
TEST(DisplayOnFromIOS8, TheFormWithoutArgumentOnlyPassesOn) {
    SimulatedDevice device;
    device.simulator().setBeforeExtensionLoads([] {
        // Added before the extension loads, so that its hook for this selector has something to
        // replace. The encoding `v@:` means a void result and no argument beyond the receiver and
        // the selector.
        class_addMethod(objc_getClass("SBLockScreenViewController"), "_handleDisplayTurnedOn", &bareDisplayOn,
                        "v@:");
    });
    device.run("device ipad-air2\nsettings {\"enable\": true}\nboot\ndisplay off");
    auto locked = [&] { return device.extension().at("locked").get<bool>(); };
    // Fatal, because the later check that `locked` stays true would mean nothing if the display
    // going off had not set it.
    ASSERT_TRUE(locked());
    id lockScreen = send<id>(send<id>(objc_getClass("SBLockScreenManager"), "sharedInstance"),
                             "lockScreenViewController");
    // Sent by hand, since on this system the script's `display on` goes through the form with one
    // argument.
    send<void>(lockScreen, "_handleDisplayTurnedOn");
    EXPECT_EQ(bareDisplayOnCalls, 1);
    EXPECT_TRUE(locked()) << "nothing beyond the previous implementation";
    device.run("display on");
    EXPECT_FALSE(locked());
}
