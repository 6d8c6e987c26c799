#pragma once

#include "host/runtime/Runtime.h"
#include "host/springboard/SpringBoardSetup.h"

class SBIconModel;
class SBRootFolderView;
class UIWindow;

// The home screen: the icon model, and the window showing its pages and dock through the home-screen
// icon view map.
class SBIconController : public NSObject {
    TRIVELA_OBJECT(SBIconController, NSObject)
public:
    // How far one-handed mode moves the screen's content down, as a share of the screen's height.
    static constexpr CGFloat reachabilityShare = 0.3;

    static Ref<SBIconController> sharedInstance();

    Ref<SBIconModel> model() const;
    // An app's icon opens the app; a folder's icon opens the folder.
    void iconTapped(const id& iconView);
    // Makes the icons of the installed apps and folders and lays the home screen out as the setup says.
    void loadHomeScreen(const SpringBoardSetup& setup);
    Ref<UIWindow> homeScreenWindow() const;
    Ref<SBRootFolderView> rootFolderView() const;

    // Turns the home screen to an interface orientation (1 to 4).
    void setInterfaceOrientation(NSInteger orientation);
    void setReachabilityOffset(bool lowered);

private:
    Ref<SBIconModel> m_model;
    Ref<UIWindow> m_window;
    Ref<SBRootFolderView> m_rootFolderView;
};
