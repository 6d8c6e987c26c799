/*
 * Builds the list of apps that get a tile. The source list is either the shared `datas` or the
 * switcher's identifiers; each entry passes the per-app hide setting and then a chain of checks
 * that ends in a ListedApp or in nothing. What is the same for the whole list, such as the
 * foreground app and the tile spacing, is gathered once beforehand. The tile count per page comes
 * from the stored amount, limited by what fits the screen.
 */
#include "tweak/panel/applist/AppList.h"

#include "host/uikit/UIDevice.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIScreen.h"
#include "tweak/core/Globals.h"
#include "tweak/core/PerAppSettings.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/panel/applist/AppListGeometry.h"

#include <algorithm>
#include <array>
#include <optional>

namespace sb = springBoardInterface;

namespace {

constexpr std::array neverListed = {"com.apple.SiriViewService", "com.apple.PrintKit.Print-Center",
                                    "com.apple.uikit.PrintStatus"};

bool runningAppsMode() {
    return settingsStore::boolValue("badge");
}

// Empty both when nothing is stored and when the stored value yields no number; tilesPerPage
// treats the two alike.
std::optional<int> storedAmount() {
    auto amount = settingsStore::value("amount");
    return amount ? intValue(&*amount) : std::nullopt;
}

// The panel is 8/10 of the screen's width; the narrower side bounds it, so the count holds in every
// orientation.
int mostTilesAcrossThePanel() {
    // A 320 by 568 screen gives a panel 256 wide; with icons 60 wide four fit, so a stored amount
    // of 5 would fall back to the default.
    CGSize screen = UIScreen::mainScreen()->bounds().size;
    CGFloat panelWidth = std::min(screen.width, screen.height) * 8 / 10;
    return appListGeometry::mostTilesAcross(panelWidth, sb::defaultIconSize().width);
}

CGFloat tileSpacing() {
    return appListGeometry::tileSpacing(send<BOOL>(Spring, "hasBigScreen"), numberOfRows());
}

Ref<UIImage> iconImage(const id& iconView) {
    id imageView = send<id>(iconView, "_iconImageView");
    return cast<UIImage>(send<id>(imageView, "contentsImage"));
}

// Equal PNG representations, without encoding them: a missing image is never the placeholder.
bool isPlaceholder(const Ref<UIImage>& image, const Ref<UIImage>& placeholder) {
    if (!image || !placeholder || !image->CGImage() || !placeholder->CGImage())
        return false;
    return image->CGImage()->hasSamePixels(*placeholder->CGImage());
}

// Rules 2 to 7 of the filter, given the app passed rule 1 (not hidden by its own settings).
struct ListingContext {
    bool runningApps;
    bool iOS8;
    std::string foreground;
    Ref<UIImage> placeholder;
    CGFloat spacing;
    sb::AppLookup lookup;
};

// Each check returns early with nothing, so a later one may rely on what the earlier ones
// established, such as a non-null icon.
std::optional<ListedApp> listedApp(const std::string& identifier, const ListingContext& listing) {
    const bool runningApps = listing.runningApps;
    id application = listing.lookup.application(identifier);
    // On iOS 8 and later the switcher's list is taken as it is, without asking whether the app
    // runs.
    if (runningApps && !listing.iOS8 && !send<BOOL>(application, "isRunning"))
        return std::nullopt;
    id iconView = listing.lookup.iconView(identifier);
    if (!iconView || !iconView->respondsToSelector("icon"))
        return std::nullopt;
    id icon = send<id>(iconView, "icon");
    if (!icon || send<std::string>(icon, "nodeIdentifier") == listing.foreground)
        return std::nullopt;
    NSInteger badgeValue = send<NSInteger>(icon, "badgeValue");
    // In running-apps mode a zero badge is no reason to drop the app; its badge text is then "0".
    if (!runningApps && badgeValue == 0)
        return std::nullopt;
    if (std::find(neverListed.begin(), neverListed.end(), identifier) != neverListed.end())
        return std::nullopt;
    // A missing image on either side compares as different, so without a placeholder this check
    // drops nothing.
    if (isPlaceholder(iconImage(iconView), listing.placeholder))
        return std::nullopt;
    return ListedApp{identifier, icon, iconView, application, std::to_string(badgeValue), listing.spacing};
}

} // namespace

int numberOfRows() {
    bool iPad = UIDevice::currentDevice()->model().starts_with("iPad");
    return appListGeometry::tilesPerPage(storedAmount(), iPad, mostTilesAcrossThePanel());
}

std::vector<std::string> appListSource() {
    if (!runningAppsMode())
        return datas;
    return sb::switcherIdentifiers();
}

std::vector<ListedApp> listedApps(const Ref<UIImage>& placeholderIcon) {
    // One snapshot for the whole loop: every app is judged against the same mode, foreground app
    // and spacing.
    const ListingContext listing{runningAppsMode(), sb::isIOS8OrLater(), sb::foregroundAppIdentifier(),
                                 placeholderIcon,   tileSpacing(),       sb::AppLookup()};
    std::vector<ListedApp> apps;
    // The source is a copy, and its order becomes the tile order; duplicates are not filtered out.
    for (const std::string& identifier : appListSource()) {
        if (hide_per(identifier))
            continue;
        if (auto app = listedApp(identifier, listing))
            apps.push_back(std::move(*app));
    }
    return apps;
}
