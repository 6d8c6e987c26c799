/*
 * Runs the pane's root page: rows with icons, a title image and a share button. Asking for its
 * specifiers records the page in `where`, and each appearance records the view's size and
 * background in the globals that the colour cards are laid out from. Rotation replays the
 * appearance step, so measurements, title and rows are renewed together.
 */
#include "settings/TrivelaSettingsController.h"

#include "host/twitter/TWTweetComposeViewController.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIImageView.h"
#include "settings/PaneGlobals.h"
#include "settings/PanePaths.h"
#include "tweak/core/DeviceCapabilities.h"

PSSpecifierList TrivelaSettingsController::specifiers() {
    // When the check fails the page has no rows and `where` keeps its earlier value.
    if (!systemRunsOnThisDevice())
        return {};
    where = this;
    return keptList([this] {
        Ref<PSSpecifier> header = group();
        header->setPropertyForKey(std::string("HeaderCellForTrivela"), "headerCellClass");
        Ref<PSSpecifier> enable = switchRow("enable");
        enable->setPropertyForKey(id(UIImage::imageWithContentsOfFile(paneImage("Enable@2x.png"))),
                                  "iconImage");
        Ref<PSSpecifier> configuration = linkRow("configuration", "configurationController");
        configuration->setPropertyForKey(id(UIImage::imageWithContentsOfFile(paneImage("Configuration.png"))),
                                         "iconImage");
        Ref<PSSpecifier> contacts = linkRow("contacts", "creatorsController");
        contacts->setPropertyForKey(id(UIImage::imageWithContentsOfFile(paneImage("Contact.png"))),
                                    "iconImage");
        return PSSpecifierList{header, enable, group(), configuration, group(), contacts};
    });
}

void TrivelaSettingsController::viewWillAppear(BOOL animated) {
    PaneListController::viewWillAppear(animated);
    Ref<UIImage> title =
        UIImage::imageWithContentsOfFile(paneImage("Trivela_Title.png"))->imageWithRenderingMode(2);
    Ref<UIImageView> titleView = alloc<UIImageView>()->initWithFrame(CGRectZero);
    titleView->setImage(title);
    titleView->sizeToFit();
    navigationItem()->setTitleView(titleView);
    width = view()->frame().size.width;
    height = view()->frame().size.height;
    color = view()->backgroundColor();
    // Drops the kept list, so the rows are built again on each appearance instead of staying as
    // first made.
    reloadSpecifiers();
    addShareButton();
}

void TrivelaSettingsController::willAnimateRotationToInterfaceOrientationDuration(NSInteger orientation,
                                                                                  NSTimeInterval duration) {
    PaneListController::willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
    // Without this, `width` and `height` would keep the values from before the turn.
    send<void>(id(this), "viewWillAppear:", YES);
}

void TrivelaSettingsController::addShareButton() {
    // The button finds its action by name, so this string must match the selector registered for
    // Tweet at the end of the file.
    Ref<UIBarButtonItem> share = alloc<UIBarButtonItem>()->initWithImageStyleTargetAction(
        UIImage::imageWithContentsOfFile(paneImage("happy.png")), UIBarButtonItemStyleBordered, id(this),
        "Tweet");
    navigationItem()->setRightBarButtonItem(share);
}

// Only opens the composer with a prepared text; the user still decides whether to send it.
void TrivelaSettingsController::Tweet() {
    Ref<TWTweetComposeViewController> sheet = alloc<TWTweetComposeViewController>();
    sheet->setInitialText(translated("tweet"));
    presentModalViewControllerAnimated(sheet, YES);
}

TRIVELA_CLASS(TrivelaSettingsController, [](ClassBuilder<TrivelaSettingsController>& cls) {
    cls.method<&TrivelaSettingsController::addShareButton>("addShareButton");
    cls.method<&TrivelaSettingsController::Tweet>("Tweet");
});
