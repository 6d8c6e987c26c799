/*
 * Answers which apps a device has and makes their icons at a requested size. setUp fills one
 * process-wide record that the list's methods read on every call, so before setUp they find no
 * apps and an empty placeholder path. An icon request goes from identifier to file path, to image,
 * to a redrawn copy, and the result is not kept here for the next request.
 */
#include "host/applist/ALApplicationList.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIGraphics.h"

#include <algorithm>

namespace {

struct Installed {
    std::vector<ALApplicationList::App> apps;
    std::string placeholder;
};

Installed& installed() {
    static NeverDestroyed<Installed> state;
    return state;
}

// Icons come at the size asked for, in points.
Ref<UIImage> scaled(const Ref<UIImage>& image, NSInteger size) {
    // Null images and sizes outside 1 to 1024 skip the redraw, so the caller may get an image at
    // its file's own size.
    if (!image || size <= 0 || size > 1024)
        return image;
    const CGFloat side = CGFloat(size);
    // In UIKit a scale of 0 means the main screen's, so size 29 on a 2x screen gives 58 pixels a
    // side. The context pushed here must be popped by the End call below on every path.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(side, side), NO, 0);
    image->drawInRect(CGRectMake(0, 0, side, side));
    Ref<UIImage> result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result ? result : image;
}

} // namespace

Ref<ALApplicationList> ALApplicationList::sharedApplicationList() {
    static NeverDestroyed<Ref<ALApplicationList>> list(alloc<ALApplicationList>());
    return list;
}

void ALApplicationList::setUp(std::vector<App> apps, std::string placeholderIconPath) {
    // Replaces the whole record: a second call drops the earlier apps instead of adding to them.
    installed() = {std::move(apps), std::move(placeholderIconPath)};
}

std::vector<std::pair<std::string, std::string>> ALApplicationList::applications() const {
    std::vector<std::pair<std::string, std::string>> names;
    for (const App& app : installed().apps)
        names.emplace_back(app.identifier, app.displayName);
    return names;
}

Ref<UIImage> ALApplicationList::iconOfSizeForDisplayIdentifier(NSInteger size,
                                                               const std::string& identifier) const {
    const std::vector<App>& apps = installed().apps;
    auto app =
        std::find_if(apps.begin(), apps.end(), [&](const App& a) { return a.identifier == identifier; });
    // The end() test has to come first, as that iterator must not be dereferenced. If two apps
    // share an identifier, find_if has picked the earlier one.
    std::string path = app != apps.end() && !app->iconPath.empty() ? app->iconPath : installed().placeholder;
    return scaled(UIImage::imageWithContentsOfFile(path), size);
}

TRIVELA_CLASS(ALApplicationList, [](ClassBuilder<ALApplicationList>& cls) {
    cls.classMethod<&ALApplicationList::sharedApplicationList>("sharedApplicationList");
    cls.method<&ALApplicationList::applications>("applications");
    cls.method<&ALApplicationList::iconOfSizeForDisplayIdentifier>("iconOfSize:forDisplayIdentifier:");
});
