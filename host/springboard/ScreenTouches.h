#pragma once

#include "host/runtime/Runtime.h"

class UIView;
class UIWindow;

// What SpringBoard's own screens do with a finger: the lock screen's slide to unlock, the device
// passcode keys, the app switcher's cards, open folders and the home screen's pages. The screens aim their
// gesture recognisers at the one shared object, as SpringBoard's own views aim theirs at their controllers.
class SBScreenTouches : public NSObject {
    TRIVELA_OBJECT(SBScreenTouches, NSObject)
public:
    static constexpr int passcodeLength = 4;
    // A slide this far to the right, as a share of the screen's width, unlocks.
    static constexpr double slideShare = 0.25;

    static Ref<SBScreenTouches> shared();

    // A pan on the lock screen: far enough to the right, it shows the passcode keys or unlocks.
    void slideToUnlock(const id& recognizer);
    // A tap on a passcode key (its tag is its digit); the fourth digit lets the user in. A device in this
    // simulator keeps no passcode digits, so any four do.
    void typePasscodeKey(const id& recognizer);
    // A tap on a card of the app switcher (its layer's name is the app) brings that app in front.
    void pickSwitcherCard(const id& recognizer);

    // A tap on an app in an open folder opens it; a tap beside the folder's pane closes the folder.
    void openFolderApp(const id& recognizer);
    void dismissFolder(const id& recognizer);
    // A horizontal swipe on the home screen turns to the next or the previous page.
    void swipeHomePage(const id& recognizer);

    int typedDigits() const { return m_typed; }
    void clearTyped() { m_typed = 0; }

    // Fits the screens' views with their recognisers.
    static void addSlide(UIWindow& lockWindow);
    static void addKeyTap(UIView& key);
    static void addCardTap(UIView& card);
    static void addFolderAppTap(UIView& icon);
    static void addFolderDismissal(UIWindow& folderWindow);
    static void addPageSwipe(UIView& rootFolderView);

private:
    int m_typed = 0;
};
