/*
 * Builds one app's tile: makeTileShell makes the empty view with its name and tag, fillTile puts
 * the contents in, and buildTile runs both in a row. The image comes first, because the name, the
 * clock hands and the badge are all placed from its frame, and in cards mode makeCard enlarges
 * that frame before they read it. The tiles share a static list of swipe delegates, which grows
 * with each drag recogniser until releaseTileSwipeDelegates empties it.
 */
#include "tweak/panel/tiles/Tile.h"

#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UILongPressGestureRecognizer.h"
#include "host/uikit/UIPanGestureRecognizer.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "tweak/core/Globals.h"
#include "tweak/core/Identifiers.h"
#include "tweak/panel/PanelTags.h"
#include "tweak/panel/actions/TileActionsEditMode.h"
#include "tweak/panel/actions/swipeController.h"
#include "tweak/panel/tiles/TileBadge.h"
#include "tweak/panel/tiles/TileCard.h"
#include "tweak/panel/tiles/TileClock.h"

#include <vector>

namespace {

inline const std::string clockIdentifier = "com.apple.mobiletimer";

std::vector<Ref<swipeController>>& swipeDelegates() {
    static std::vector<Ref<swipeController>> delegates;
    return delegates;
}

Ref<UIColor> textColor(bool light) {
    return light ? UIColor::blackColor() : UIColor::whiteColor();
}

Ref<UIImageView> makeTileImage(const ListedApp& app) {
    Ref<UIView> iconImageView = cast<UIView>(send<id>(app.iconView, "_iconImageView"));
    CGSize size = iconImageView ? iconImageView->frame().size : CGSizeZero;
    Ref<UIImageView> image = alloc<UIImageView>();
    // The spacing comes off the width only: an icon image 60 by 60 with a spacing of 4 gives a
    // tile image 56 by 60.
    image->initWithFrame(CGRectMake(0, 0, size.width - app.spacing, size.height));
    image->setTag(tileImageTag);
    return image;
}

Ref<UILabel> makeNameLabel(const ListedApp& app, CGRect tileFrame, CGRect imageFrame, bool light) {
    Ref<UILabel> label = alloc<UILabel>();
    // The label reaches 10 points past the tile on both sides, so a longer name fits while its
    // centre stays the tile's: for a tile 60 wide it runs from -10 to 70. Its top follows the
    // image's bottom edge, so a taller card pushes the name down.
    label->initWithFrame(CGRectMake(-10, CGRectGetMaxY(imageFrame) + 5, tileFrame.size.width + 20, 15));
    label->setLineBreakMode(NSLineBreakByTruncatingMiddle);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 12));
    label->setTextColor(textColor(light));
    label->setText(send<std::string>(send<id>(app.icon, "application"), "displayName"));
    return label;
}

// Decoded once for every tile of every build: the package's file does not change while SpringBoard runs.
// A file that cannot be read yet is tried again at the next tile.
Ref<UIImage> closeMark() {
    static Ref<UIImage> mark;
    if (!mark) {
        // Template rendering drops the file's own colours and paints its shape in the view's tint,
        // so one shared image serves both the light and the dark look.
        if (Ref<UIImage> file = UIImage::imageWithContentsOfFile(SupportDir + "close@2x.png"))
            mark = file->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate);
    }
    return mark;
}

// Zero-sized until edit mode opens it into a circle.
Ref<UIImageView> makeCloseButton(const id& springBoard, bool light) {
    Ref<UIImageView> button = alloc<UIImageView>();
    button->initWithFrame(CGRectMake(4, 4, 0, 0));
    button->setTag(closeButtonTag);
    button->setImage(closeMark());
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(springBoard, "close:");
    button->addGestureRecognizer(tap);
    button->layer()->setMasksToBounds(YES);
    // The radius is fixed here for the opened size, since the frame is still zero and gives
    // nothing to derive it from.
    button->layer()->setCornerRadius(badgeHeight / 2);
    // An image view ignores touches by default; without this the tap recogniser above would not
    // fire.
    button->setUserInteractionEnabled(YES);
    button->setTintColor(light ? UIColor::blackColor() : UIColor::whiteColor());
    button->setBackgroundColor(light ? UIColor::whiteColor() : UIColor::blackColor());
    return button;
}

void addGestures(const Ref<UIView>& tile, const TileContext& context) {
    if (!context.closeByEditMode) {
        Ref<UIPanGestureRecognizer> pan = alloc<UIPanGestureRecognizer>();
        pan->initWithTargetAction(context.springBoard, "swipeToClose:");
        Ref<swipeController> delegate = alloc<swipeController>();
        // The list holds the strong reference that outlives this block; with the local one alone
        // the delegate would be gone as soon as the block ends.
        swipeDelegates().push_back(delegate);
        pan->setDelegate(delegate);
        tile->addGestureRecognizer(pan);
    }
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(context.springBoard, "tapPressEvent:");
    tile->addGestureRecognizer(tap);
    Ref<UILongPressGestureRecognizer> longPress = alloc<UILongPressGestureRecognizer>();
    longPress->initWithTargetAction(context.springBoard, "longPressEvent:");
    longPress->setMinimumPressDuration(0.1);
    // At 0.1 seconds a slightly slow tap would count as a long press too. Waiting for the tap to
    // fail lets one touch lead to one of the two handlers, not both.
    longPress->requireGestureRecognizerToFail(tap);
    tile->addGestureRecognizer(longPress);
}

} // namespace

Ref<UIView> makeTileShell(const ListedApp& app, CGRect frame) {
    Ref<UIView> tile = alloc<UIView>();
    tile->initWithFrame(frame);
    tile->layer()->setName(app.identifier);
    tile->setBackgroundColor(UIColor::clearColor());
    tile->setUserInteractionEnabled(YES);
    // fillTile recognises the Clock by this tag, not by the identifier, so a shell made any other
    // way would get no hands.
    if (app.identifier == clockIdentifier)
        tile->setTag(clockTileTag);
    return tile;
}

// Meant to run once per shell: a second call would add a second set of subviews and recognisers.
// In cards mode it also changes the tile's own frame.
void fillTile(const Ref<UIView>& tile, const ListedApp& app, const TileContext& context, bool firstTile) {
    Ref<UIImageView> image = makeTileImage(app);
    // This may be null. In icon mode the image view then stays empty; in cards mode the null goes
    // on to the small icon.
    Ref<UIImage> iconImage =
        cast<UIImage>(send<id>(send<id>(app.iconView, "_iconImageView"), "contentsImage"));
    Ref<UIImageView> smallIcon;
    if (context.cards)
        smallIcon = makeCard(tile, image, iconImage, app, context, firstTile);
    else if (iconImage)
        image->setImage(iconImage);
    if (tile->tag() == clockTileTag)
        addClockHands(image);

    tile->addSubview(image);
    // Both frames are read again here, after makeCard may have changed them; values saved earlier
    // would put the name across the snapshot.
    tile->addSubview(makeNameLabel(app, tile->frame(), image->frame(), context.light));
    Ref<UIImageView> closeButton = makeCloseButton(context.springBoard, context.light);
    // A tile reached in edit mode shows its close icon open, as the others already do.
    if (isEditing)
        openCloseIcon(closeButton);
    tile->addSubview(closeButton);
    if (smallIcon)
        tile->addSubview(smallIcon);
    addGestures(tile, context);
    // Added last, so the badge is drawn over the image and its corner is not covered by the other
    // parts.
    tile->addSubview(makeTileBadge(app, image->frame()));
}

Ref<UIView> buildTile(const ListedApp& app, CGRect frame, const TileContext& context, bool firstTile) {
    Ref<UIView> tile = makeTileShell(app, frame);
    fillTile(tile, app, context, firstTile);
    return tile;
}

// Drag recognisers of tiles still in use lose their delegates here, so this belongs before the
// next tiles are built, not after.
void releaseTileSwipeDelegates() {
    swipeDelegates().clear();
}
