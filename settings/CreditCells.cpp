/*
 * Lays out a credit row and the detail view it opens, and carries out the taps in both. Each path
 * starts from row(), which picks the Credit whose texts, images, address and handle are used. The
 * detail view is built anew for each presentation and held in contr, on which message and email
 * present their composers, so they need it to exist. Following, opening a package and finishing a
 * composer all end in dismissViewController, which goes through the presenting list and then drops
 * contr.
 */
#include "settings/CreditCells.h"

#include "host/messageui/MFMailComposeViewController.h"
#include "host/messageui/MFMessageComposeViewController.h"
#include "host/preferences/PSListController.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIButton.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "settings/PaneGlobals.h"
#include "settings/PaneListController.h"
#include "settings/PanePaths.h"

namespace {

constexpr CGFloat tileWidth = 90;
constexpr CGFloat tileHeight = 110;
// Twenty points more than a tile, which leaves 10 above and 10 below it when it is centred in the
// row.
constexpr CGFloat tileRowHeight = 130;

Ref<UIImageView> paneImageView(const std::string& file, CGRect frame) {
    Ref<UIImageView> view = alloc<UIImageView>()->initWithFrame(frame);
    view->setImage(UIImage::imageWithContentsOfFile(paneImage(file)));
    return view;
}

// The label comes back at the origin in its natural size. Callers read that height, and in the row
// also the width, before they set the final frame, so sizeToFit has to come after the text and
// font.
Ref<UILabel> label(const std::string& text, const char* font, CGFloat size) {
    Ref<UILabel> view = alloc<UILabel>()->initWithFrame(CGRectZero);
    view->setText(text);
    view->setFont(UIFont::fontWithNameSize(font, size));
    view->sizeToFit();
    return view;
}

// Inset by 20 points on both sides: on a 320-point screen the line runs from 20 to 300.
Ref<UIView> separator(CGFloat y, CGFloat screenWidth) {
    Ref<UIView> line = alloc<UIView>()->initWithFrame(CGRectMake(20, y, screenWidth - 40, 0.5));
    line->setBackgroundColor(UIColor::lightGrayColor());
    return line;
}

} // namespace

CreditCell* CreditCell::initWithSpecifier(Ref<PSSpecifier> specifier) {
    if (!PSTableCell::initWithStyleReuseIdentifierSpecifier(0, "headerCell", std::move(specifier)))
        return nullptr;
    const Credit& credit = creditFor(row());
    // The height ignores its width argument, so 0 will do. A person's row is 94 high with a
    // 60-point avatar, which puts the avatar at y = 17; the group's 74 and 45 give 14.5.
    const CGFloat h = preferredHeightForWidth(0);
    const CGFloat side = isGroup() ? 45 : 60;
    _image = paneImageView(credit.avatar, CGRectMake(10, (h - side) / 2, side, side));
    // Half the side as corner radius turns the square into a circle, and masking is what clips the
    // image to it.
    _image->layer()->setCornerRadius(side / 2);
    _image->layer()->setMasksToBounds(YES);
    const CGFloat size = UIFont::systemFontOfSize(17)->pointSize() - 1;
    _name = label(credit.name, "HelveticaNeue-UltraLight", size);
    _name->setFrame(CGRectMake(10 + side + 10, _image->frame().origin.y, _name->frame().size.width,
                               _name->frame().size.height));
    _dir = paneImageView("dir@2x.png",
                         CGRectMake(UIScreen::mainScreen()->bounds().size.width - 12, (h - 15) / 2, 8, 15));
    // The container begins 60 points left of the cell, so positions inside it are shifted: the
    // avatar's x of 10 is -50 in the cell.
    Ref<UIView> container = alloc<UIView>()->initWithFrame(CGRectMake(-60, 0, frame().size.width, h));
    container->setBackgroundColor(UIColor::whiteColor());
    container->addSubview(_image);
    container->addSubview(_name);
    // The group has an empty role, so its row gets no second label and _desc stays null.
    if (!isGroup()) {
        _desc = label(credit.role, "HelveticaNeue-Light", size);
        const CGRect name = _name->frame();
        _desc->setFrame(CGRectMake(name.origin.x, name.origin.y + name.size.height + 10,
                                   _desc->frame().size.width, _desc->frame().size.height));
        container->addSubview(_desc);
    }
    container->addSubview(_dir);
    // The group's tap follows at once and never creates a detail view. Despite the selector's name
    // it opens the group's handle, because follow() looks up the handle by row().
    container->addGestureRecognizer(alloc<UITapGestureRecognizer>()->initWithTargetAction(
        id(this), isGroup() ? "followDesigner" : "presentViewController"));
    addSubview(container);
    return this;
}

void CreditCell::presentViewController() {
    const Credit& credit = creditFor(row());
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const CGFloat SW = screen.size.width;
    const CGFloat SH = screen.size.height;
    // Assigned before any tile is built, since the Message and Mail tiles later present their
    // composers on contr.
    contr = alloc<LockedUIViewController>();
    Ref<UIView> page = contr->view();
    page->setFrame(screen);
    page->setBackgroundColor(UIColor::whiteColor());

    // Centred across, a tenth of the spare height down: on a 320 by 568 screen the avatar sits at
    // x = 110, y = 46.8, and the name follows at 166.8.
    Ref<UIImageView> avatar =
        paneImageView(credit.avatar, CGRectMake((SW - 100) / 2, (SH - 100) / 10, 100, 100));
    avatar->layer()->setCornerRadius(50);
    avatar->layer()->setMasksToBounds(YES);
    page->addSubview(avatar);
    Ref<UILabel> name = label(credit.name, "HelveticaNeue-UltraLight", 25);
    const CGFloat nameY = avatar->frame().origin.y + 100 + 20;
    name->setFrame(CGRectMake(0, nameY, SW, name->frame().size.height));
    name->setTextAlignment(1);
    page->addSubview(name);
    Ref<UILabel> role = label(credit.role, "HelveticaNeue-UltraLight", 16);
    const CGFloat roleY = nameY + name->frame().size.height + 5;
    role->setFrame(CGRectMake(0, roleY, SW, role->frame().size.height));
    role->setTextAlignment(1);
    page->addSubview(role);

    // From here y is the position of the current separator. With y = 250 the package tiles span
    // 260 to 390 and the next separator falls at 400, so 10 points stay free on either side of the
    // row.
    CGFloat y = roleY + role->frame().size.height + 20;
    page->addSubview(separator(y, SW));
    Ref<UIView> packages = tileRow(y + 10);
    // Kept in step with the tiles: identifiers are pushed in the order the tiles are added, so the
    // index here equals the tile's tag. For the developer, tag 0 is the example dock and tag 1 the
    // system's own package. Clearing first keeps an earlier presentation from shifting the
    // indexes.
    m_tilePackages.clear();
    for (const CreditPackage& package : credit.packages) {
        m_tilePackages.push_back(package.packageID);
        addObjectInWithNameImageAction(packages, package.name, package.image, "openPackage:");
    }
    page->addSubview(packages);
    y += tileRowHeight + 20;
    page->addSubview(separator(y, SW));
    Ref<UIView> actions = tileRow(y + 10);
    // The original idea's page offers only Follow. Tags in this row start from 0 again, which does
    // no harm because only openPackage reads them.
    if (row() != CreditRow::Original) {
        addObjectInWithNameImageAction(actions, "Message", "Message.png", "message");
        addObjectInWithNameImageAction(actions, "Mail", "Mail.png", "email");
    }
    // Either selector ends in follow(), so this choice does not affect which handle is opened.
    addObjectInWithNameImageAction(actions, "Follow", "Twitter.png",
                                   row() == CreditRow::Designer ? "followDesigner" : "followDeveloper");
    page->addSubview(actions);

    Ref<UIButton> close = UIButton::buttonWithType(0);
    close->setFrame(CGRectMake(20, SH - 30, SW - 40, 25));
    close->layer()->setCornerRadius(5);
    close->setBackgroundColor(UIColor::whiteColor());
    close->setTitleForState(translated("closep"), UIControlStateNormal);
    close->setTitleColorForState(UIColor::colorWithRedGreenBlueAlpha(58 / 255.0, 145 / 255.0, 214 / 255.0, 1),
                                 UIControlStateNormal);
    // Touch-down closes the page as soon as the finger lands, without waiting for it to lift.
    close->addTargetActionForControlEvents(id(this), "dismissViewController", UIControlEventTouchDown);
    page->addSubview(close);
    // The list is held weakly; if it is gone, nothing is presented.
    if (Ref<PSListController> presenter = where.lock())
        presenter->presentViewControllerAnimatedCompletion(contr, YES, nullptr);
}

// Returned as a plain view, though it is a scroll view: addObjectInWithNameImageAction casts it
// back to widen its content as tiles are added.
Ref<UIView> CreditCell::tileRow(CGFloat y) {
    Ref<UIScrollView> row = alloc<UIScrollView>()->initWithFrame(
        CGRectMake(0, y, UIScreen::mainScreen()->bounds().size.width, tileRowHeight));
    return row;
}

// Appends one tile to the right end of a row. The number of subviews already there gives both its
// position and its tag, so a row must hold nothing but tiles.
void CreditCell::addObjectInWithNameImageAction(const id& rowView, const std::string& name,
                                                const std::string& image, SEL action) {
    Ref<UIView> row = cast<UIView>(rowView);
    if (!row)
        return;
    const std::size_t count = row->subviews().size();
    // The third tile finds a count of 2, so it starts at 15 + 180 = 195 and gets tag 2.
    Ref<UIView> tile = alloc<UIView>()->initWithFrame(CGRectMake(
        15 + tileWidth * CGFloat(count), (row->frame().size.height - tileHeight) / 2, tileWidth, tileHeight));
    tile->setBackgroundColor(UIColor::clearColor());
    tile->setTag(NSInteger(count));
    Ref<UIImageView> picture = paneImageView(image, CGRectMake(10, 10, 70, 70));
    // The system's own glyph is a template wherever the pane shows it; it takes the tint here too.
    if (image == "Trivela.png" && picture->image())
        picture->setImage(picture->image()->imageWithRenderingMode(2));
    tile->addSubview(picture);
    Ref<UILabel> title = label(name, "Helvetica-Light", 13.5);
    // The picture ends at 80, so the title starts 5 points below it.
    title->setFrame(CGRectMake(0, 85, tileWidth, title->frame().size.height));
    title->setTextAlignment(1);
    tile->addSubview(title);
    Ref<UIGestureRecognizer> tap = alloc<UITapGestureRecognizer>()->initWithTargetAction(id(this), action);
    tap->setCancelsTouchesInView(YES);
    tile->addGestureRecognizer(tap);
    row->addSubview(tile);
    // Room for the new tile and a 15-point margin at both ends: with two tiles the content is 30 +
    // 180 = 210 wide. A row that is not a scroll view still gets its tile, but nothing to scroll.
    if (Ref<UIScrollView> scroller = cast<UIScrollView>(row))
        scroller->setContentSize(CGSizeMake(30 + tileWidth * CGFloat(count + 1), row->frame().size.height));
}

// Does nothing on a device that cannot send texts; the detail view then stays open.
void CreditCell::message() {
    if (!MFMessageComposeViewController::canSendText())
        return;
    Ref<MFMessageComposeViewController> composer = alloc<MFMessageComposeViewController>();
    // As delegate the cell hears when the composer finishes, and it is the cell that has to take
    // the composer down.
    composer->setMessageComposeDelegate(id(this));
    composer->setRecipients({creditFor(row()).email});
    composer->setBody("I'm using Trivela");
    contr->presentViewControllerAnimatedCompletion(composer, YES, nullptr);
}

void CreditCell::email() {
    Ref<MFMailComposeViewController> composer = alloc<MFMailComposeViewController>();
    composer->setMailComposeDelegate(id(this));
    composer->setSubject("Trivela");
    composer->setMessageBodyIsHTML("", NO);
    composer->setToRecipients({creditFor(row()).email});
    contr->presentViewControllerAnimatedCompletion(composer, YES, nullptr);
}

// Sent, cancelled and failed all end here alike. The composer goes first and the detail view only
// in its completion, so the two dismissals do not overlap. The captured reference keeps the cell
// alive until then.
void CreditCell::composerFinished(const id&) {
    Ref<CreditCell> self(this);
    contr->dismissViewControllerAnimatedCompletion(YES, [self] { self->dismissViewController(); });
}

void CreditCell::mailComposeControllerDidFinishWithResultError(const id& composer, NSInteger, const id&) {
    composerFinished(composer);
}

void CreditCell::messageComposeViewControllerDidFinishWithResult(const id& composer, NSInteger) {
    composerFinished(composer);
}

// The first Twitter client the device can open, in a fixed order; the web page when there is none.
void CreditCell::follow() {
    const std::string handle = creditFor(row()).twitterHandle;
    const std::vector<std::string> clients = {"tweetbot:///user_profile/" + handle,
                                              "tweetings:///user?screen_name=" + handle,
                                              "twitter://user?screen_name=" + handle};
    Ref<UIApplication> application = UIApplication::sharedApplication();
    bool opened = false;
    // A client that claims the address but fails to open it leaves opened false, so the next one
    // is tried. After a success the remaining clients are not even asked.
    for (const std::string& url : clients)
        if (!opened && application->canOpenURL(url))
            opened = application->openURL(url);
    if (!opened)
        application->openURL("https://twitter.com/intent/follow?screen_name=" + handle);
    dismissViewController();
}

// Both follow actions do the same; the cell's row decides whom they follow.
void CreditCell::followDeveloper() {
    follow();
}

void CreditCell::followDesigner() {
    follow();
}

// The recogniser's view is the tapped tile, and its tag indexes m_tilePackages. A sender of
// another kind or a tag outside the list is ignored.
void CreditCell::openPackage(const id& sender) {
    Ref<UIGestureRecognizer> tap = cast<UIGestureRecognizer>(sender);
    Ref<UIView> tile = tap ? tap->view() : nullptr;
    if (!tile || tile->tag() < 0 || std::size_t(tile->tag()) >= m_tilePackages.size())
        return;
    const std::string url = "cydia://package/" + m_tilePackages[std::size_t(tile->tag())];
    Ref<UIApplication> application = UIApplication::sharedApplication();
    // If no application handles the address, the detail view stays open.
    if (!application->canOpenURL(url))
        return;
    application->openURL(url);
    dismissViewController();
}

// Every way out of the detail view ends here. contr is dropped even when the list is gone, so
// detail() is null afterwards.
void CreditCell::dismissViewController() {
    if (Ref<PSListController> presenter = where.lock())
        presenter->dismissViewControllerAnimatedCompletion(YES, nullptr);
    contr = nullptr;
}

// These names must match the strings given as tap and button actions and the delegate callbacks
// the composers send; rename both sides together.
TRIVELA_CLASS(CreditCell, [](ClassBuilder<CreditCell>& cls) {
    cls.method<&CreditCell::presentViewController>("presentViewController");
    cls.method<&CreditCell::addObjectInWithNameImageAction>("addObjectIn:withName:image:action:");
    cls.method<&CreditCell::message>("message");
    cls.method<&CreditCell::email>("email");
    cls.method<&CreditCell::followDeveloper>("followDeveloper");
    cls.method<&CreditCell::followDesigner>("followDesigner");
    cls.method<&CreditCell::openPackage>("openPackage:");
    cls.method<&CreditCell::dismissViewController>("dismissViewController");
    cls.method<&CreditCell::mailComposeControllerDidFinishWithResultError>(
        "mailComposeController:didFinishWithResult:error:");
    cls.method<&CreditCell::messageComposeViewControllerDidFinishWithResult>(
        "messageComposeViewController:didFinishWithResult:");
});
// The row classes add no methods of their own to register, only their row().
TRIVELA_CLASS(originalCell, [](ClassBuilder<originalCell>&) {});
TRIVELA_CLASS(developerCell, [](ClassBuilder<developerCell>&) {});
TRIVELA_CLASS(designerCell, [](ClassBuilder<designerCell>&) {});
TRIVELA_CLASS(veskCell, [](ClassBuilder<veskCell>&) {});
