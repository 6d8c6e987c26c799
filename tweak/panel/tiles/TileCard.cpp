/*
 * Turns a tile's plain image into a snapshot card: the picture goes in first, then image and tile
 * grow to the screen's proportions, and the small icon is placed from the new frames. Both views
 * passed in are changed, so a caller must read their frames afterwards. The small icon is only
 * returned; the caller adds it to the tile, above the image.
 */
#include "tweak/panel/tiles/TileCard.h"

#include "host/uikit/UIImageView.h"
#include "tweak/core/Globals.h"
#include "tweak/panel/PanelTags.h"

namespace {

constexpr CGFloat smallIconSize = 25;

std::string snapshotDirectory(const ListedApp& app) {
    return send<std::string>(app.application, "_baseAppSnapshotPath") + "/" + app.identifier;
}

void showSnapshot(const Ref<UIImageView>& image, const ListedApp& app, const TileContext& context) {
    image->layer()->setMasksToBounds(YES);
    image->layer()->setCornerRadius(4);
    id snapshot = send<id>(context.springBoard, "imageForOrientation:path:", int(context.orientation),
                           snapshotDirectory(app));
    // Without a snapshot the image keeps no picture, and the half-transparent background below
    // stands in for the card.
    if (Ref<UIImage> picture = cast<UIImage>(snapshot))
        image->setImage(picture);
    image->setBackgroundColor(context.light ? UIColor::colorWithWhiteAlpha(0.2, 0.5)
                                            : UIColor::colorWithWhiteAlpha(0.8, 0.5));
}

} // namespace

Ref<UIImageView> makeCard(const Ref<UIView>& tile, const Ref<UIImageView>& image,
                          const Ref<UIImage>& iconImage, const ListedApp& app, const TileContext& context,
                          bool firstCard) {
    showSnapshot(image, app, context);

    CGRect imageFrame = image->frame();
    // Keeps the image's width and takes the screen's ratio: on a 320 by 568 screen an image 60
    // wide becomes 106.5 high, so one that was 60 high grows by 46.5.
    CGFloat snapshotHeight = context.screen.height * imageFrame.size.width / context.screen.width;
    CGFloat growth = snapshotHeight - imageFrame.size.height;
    CGRect tileFrame = tile->frame();
    if (firstCard) {
        tileFrame.size.height += growth;
        lastGheight = growth + gheight;
    } else {
        // Moving the top up by the same amount as the height grows leaves the bottom edge where it
        // was.
        tileFrame.origin.y -= growth;
        tileFrame.size.height += growth;
    }
    tile->setFrame(tileFrame);
    imageFrame.size.height = snapshotHeight;
    image->setFrame(imageFrame);

    Ref<UIImageView> smallIcon = alloc<UIImageView>();
    // Centred across the tile. The icon starts 20 points above the snapshot's foot and is 25 high,
    // so 5 points hang below it.
    smallIcon->initWithFrame(CGRectMake((tileFrame.size.width - smallIconSize) / 2,
                                        imageFrame.origin.y + snapshotHeight - 20, smallIconSize,
                                        smallIconSize));
    smallIcon->setTag(smallIconTag);
    smallIcon->setImage(iconImage);
    smallIcon->layer()->setMasksToBounds(YES);
    smallIcon->layer()->setCornerRadius(8);

    // The shadow sits on the tile's layer because the small icon clips to its bounds and would cut
    // off its own. The icon's frame serves as the path since it is already in the tile's
    // coordinates.
    CALayer& shadow = *tile->layer();
    shadow.setShadowColor(UIColor::blackColor()->CGColor());
    shadow.setShadowOpacity(1);
    shadow.setShadowRadius(10);
    shadow.setShadowPath(CGPath::withRect(smallIcon->frame()));
    return smallIcon;
}
