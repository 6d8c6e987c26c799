/*
 * Builds the home screen and routes taps on its icons. loadHomeScreen makes the model, then the
 * window, and fills the pages and dock with views that the shared view map gives for the model's
 * icons. Badge changes flow back from the model's observer to that map. Turning and lowering the
 * screen work on the window and root folder view, so both need loadHomeScreen to have run.
 */
#include "host/springboard/SBIconController.h"

#include "host/springboard/FolderScreen.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBFolderIcon.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SBIconViewMap.h"
#include "host/springboard/SBRootFolderView.h"
#include "host/springboard/ScreenTouches.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/springboard/WallpaperView.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UIWindow.h"

TRIVELA_SPRINGBOARD_CLASS(SBIconController, [](ClassBuilder<SBIconController>& cls) {
    cls.classMethod<&SBIconController::sharedInstance>("sharedInstance");
    cls.method<&SBIconController::model>("model");
    cls.method<&SBIconController::iconTapped>("iconTapped:");
});

namespace {

std::vector<Ref<SBIconView>> iconViews(const std::vector<std::string>& identifiers) {
    // Reads the model of the shared controller, so loadHomeScreen has to run on that instance and
    // set its model before it asks for views.
    Ref<SBIconModel> model = SBIconController::sharedInstance()->model();
    Ref<SBIconViewMap> map = SBIconViewMap::homescreenMap();
    std::vector<Ref<SBIconView>> views;
    for (const auto& identifier : identifiers) {
        // An identifier without a view is left out and the following icons move up, so no gap
        // stays on the page.
        if (Ref<SBIconView> view =
                map->viewForIcon(model->expectedIconForDisplayIdentifier(identifier).get()))
            views.push_back(view);
    }
    return views;
}

} // namespace

Ref<SBIconController> SBIconController::sharedInstance() {
    static Ref<SBIconController> shared = alloc<SBIconController>();
    return shared;
}

Ref<SBIconModel> SBIconController::model() const {
    return m_model;
}

void SBIconController::iconTapped(const id& iconView) {
    // The icon is asked for by message, so the tapped object need only answer `icon`. Folders are
    // tried first; an icon that is neither a folder's nor an app's does nothing.
    if (Ref<SBFolderIcon> folder = cast<SBFolderIcon>(send<id>(iconView, "icon"))) {
        FolderScreen::shared().open(*folder);
        return;
    }
    Ref<SBApplicationIcon> icon = cast<SBApplicationIcon>(send<id>(iconView, "icon"));
    if (!icon)
        return;
    send<BOOL>(UIApplication::sharedApplication(),
               "launchApplicationWithIdentifier:suspended:", icon->nodeIdentifier(), NO);
}

Ref<UIWindow> SBIconController::homeScreenWindow() const {
    return m_window;
}

Ref<SBRootFolderView> SBIconController::rootFolderView() const {
    return m_rootFolderView;
}

void SBIconController::loadHomeScreen(const SpringBoardSetup& setup) {
    m_model = alloc<SBIconModel>();
    m_model->loadIcons(setup);
    // Installed after the icons are loaded; from here on the model reports an app's icon, and the
    // folder icons holding it, whenever that app's badge changes.
    m_model->setIconObserver([](SBIcon* icon) { SBIconViewMap::homescreenMap()->iconBadgeDidChange(icon); });

    CGRect screen = UIScreen::mainScreen()->portraitBounds();
    m_window = alloc<UIWindow>();
    m_window->initWithFrame(screen);
    m_window->setWindowLevel(UIWindowLevelNormal);
    // The wallpaper shows behind the lock screen.
    m_window->setCreatesSecureContext(true);
    m_window->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.11, 0.2, 0.36, 1));
    m_rootFolderView = alloc<SBRootFolderView>()->initWithFrame(screen);
    SBScreenTouches::addPageSwipe(*m_rootFolderView);
    std::vector<std::vector<Ref<SBIconView>>> pages;
    for (const auto& page : setup.pages)
        pages.push_back(iconViews(page));
    m_rootFolderView->setPages(pages);
    m_rootFolderView->setDockIcons(iconViews(setup.dock));
    // The apps inside folders have their views from the start too, kept for when a folder opens.
    for (const auto& folder : setup.folders)
        iconViews(folder.apps);
    // Added before the root folder view so that it lies beneath the icons.
    m_window->addSubview(alloc<WallpaperView>()->init());
    m_window->addSubview(m_rootFolderView);
    // Lays the pages out while the window is still hidden, so it first shows with its icons in
    // place.
    m_rootFolderView->layoutIfNeeded();
    m_window->setHidden(NO);
}

void SBIconController::setInterfaceOrientation(NSInteger orientation) {
    CGRect screen = UIScreen::mainScreen()->portraitBounds();
    bool landscape = UIInterfaceOrientationIsLandscape(orientation);
    // The portrait size is the base for each orientation: a 320 x 568 screen becomes 568 x 320 in
    // landscape.
    CGSize size = landscape ? CGSizeMake(screen.size.height, screen.size.width) : screen.size;
    m_window->setTransform(CGAffineTransformMakeRotation(rotationAngleForInterfaceOrientation(orientation)));
    // Once a view is rotated its frame is no longer a reliable way to size it, so the window gets
    // its unrotated size as bounds and turns about the middle of the portrait screen.
    m_window->setBounds(CGRectMake(0, 0, size.width, size.height));
    m_window->setCenter(CGPointMake(CGRectGetMidX(screen), CGRectGetMidY(screen)));
    // Bounds and centre rather than frame: the view may be moved down for one-handed mode.
    m_rootFolderView->setBounds(CGRectMake(0, 0, size.width, size.height));
    m_rootFolderView->setCenter(CGPointMake(size.width / 2, size.height / 2));
    // Asks for layout explicitly, since a half turn leaves the size as it was and the call below
    // acts only on pending layout.
    m_rootFolderView->setNeedsLayout();
    m_rootFolderView->layoutIfNeeded();
}

void SBIconController::setReachabilityOffset(bool lowered) {
    // Uses the window's bounds, which follow the orientation: 568 high gives 170.4, and 320 high
    // in landscape gives 96.
    CGFloat offset = lowered ? m_window->bounds().size.height * reachabilityShare : 0;
    // Only the root folder view moves; the wallpaper is its sibling and stays put. An offset of 0
    // brings the view back.
    m_rootFolderView->setTransform(CGAffineTransformMakeTranslation(0, offset));
}
