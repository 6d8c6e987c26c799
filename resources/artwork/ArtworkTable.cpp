/*
 * Lists the images to produce, tying each device path to a size in points and a drawing function.
 * Rows fall into two groups: those with a fixed "@2x" name, which give one entry, and those with a
 * plain name, which atBothScales doubles. Both end up in one flat list that writeArtwork can take
 * entry by entry.
 */
#include "resources/artwork/ArtworkTable.h"

#include "resources/artwork/CreditsArt.h"
#include "resources/artwork/OptionPageArt.h"
#include "resources/artwork/RootPageArt.h"
#include "resources/artwork/StatusArt.h"

#include <string>

namespace artwork {

namespace {

// File names are appended directly, so both folders must end in a slash.
const std::string kSupport = "/Library/Application Support/Trivela/";
const std::string kBundle = "/Library/PreferenceBundles/TrivelaSettings.bundle/";

} // namespace

std::vector<Artwork> artworkTable() {
    // Files named with "@2x" are loaded by that exact name; the others come at both scales.
    std::vector<Artwork> table = {
        {kSupport + "close@2x.png", 24, 24, 2, drawCloseMark},
        {kSupport + "Enable@2x.png", 29, 29, 2, drawEnableIcon},
        {kSupport + "dir@2x.png", 8, 15, 2, drawChevron},
        {kBundle + "TrivelaSettingsIcon@2x.png", 29, 29, 2, drawSettingsIcon},
    };
    const std::vector<std::vector<Artwork>> scaled = {
        atBothScales(kSupport + "Trivela.png", 20, 20, drawStatusIcon),
        atBothScales(kSupport + "TrivelaSwitcher.png", 20, 20, drawSwitcherIcon),
        atBothScales(kSupport + "trivelaMiniNotification.png", 12, 12, drawBadgeDot),
        atBothScales(kSupport + "Configuration.png", 29, 29, drawConfigurationIcon),
        atBothScales(kSupport + "Contact.png", 29, 29, drawContactIcon),
        atBothScales(kSupport + "happy.png", 22, 22, drawShareGlyph),
        atBothScales(kSupport + "Trivela_Title.png", 100, 30, drawTitle),
        atBothScales(kSupport + "background.png", 16, 120, drawPattern),
        atBothScales(kSupport + "preview.png", 60, 60, drawSampleIcon),
        atBothScales(kSupport + "dash.png", 20, 20, drawDash),
        atBothScales(kSupport + "dot.png", 20, 20, drawDot),
        atBothScales(kSupport + "Message.png", 70, 70, drawMessageTile),
        atBothScales(kSupport + "Mail.png", 70, 70, drawMailTile),
        atBothScales(kSupport + "Twitter.png", 70, 70, drawFollowTile),
        atBothScales(kSupport + "avatar_original.png", 100, 100, drawOriginalAvatar),
        atBothScales(kSupport + "avatar_developer.png", 100, 100, drawDeveloperAvatar),
        atBothScales(kSupport + "avatar_designer.png", 100, 100, drawDesignerAvatar),
        atBothScales(kSupport + "avatar_group.png", 100, 100, drawGroupAvatar),
    };
    // Flattens the pairs behind the four fixed entries, plain file first: 18 rows add 36 entries,
    // which makes 40 in all.
    for (const auto& pair : scaled)
        table.insert(table.end(), pair.begin(), pair.end());
    return table;
}

} // namespace artwork
