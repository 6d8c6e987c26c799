/*
 * Builds one link row for each installed app that has an icon of its own, titled with the app's
 * identifier and leading to appController.
 */
#include "settings/perAppController.h"

#include "host/applist/ALApplicationList.h"
#include "host/preferences/PSTableCell.h"

namespace {

constexpr NSInteger smallIcon = 29;

} // namespace

PSSpecifierList perAppController::specifiers() {
    return keptList([this] {
        Ref<ALApplicationList> apps = ALApplicationList::sharedApplicationList();
        // This app's icon stands for the placeholder. Its PNG bytes are kept because separately
        // fetched icons can only be matched by content, and they are encoded once, ahead of the
        // loop.
        const std::vector<std::uint8_t> placeholder = UIImagePNGRepresentation(
            apps->iconOfSizeForDisplayIdentifier(smallIcon, "com.apple.WebViewService"));
        PSSpecifierList list;
        for (const auto& [identifier, name] : apps->applications()) {
            Ref<UIImage> icon = apps->iconOfSizeForDisplayIdentifier(smallIcon, identifier);
            // An app whose icon encodes to the same bytes is left out, which includes the
            // reference app itself if it is listed.
            if (UIImagePNGRepresentation(icon) == placeholder)
                continue;
            Ref<PSSpecifier> row = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
                identifier, id(this), SEL(), SEL(), objc_getClass("appController"),
                PSTableCell::cellTypeFromString("PSLinkCell"), nullptr);
            row->setPropertyForKey(id(icon), "iconImage");
            list.push_back(row);
        }
        return list;
    });
}

TRIVELA_CLASS(perAppController, [](ClassBuilder<perAppController>&) {});
