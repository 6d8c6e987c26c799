#include <cairo.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

const std::string kSupport = "/Library/Application Support/Trivela/";
const std::string kBundle = "/Library/PreferenceBundles/TrivelaSettings.bundle/";

// Every image that the SpringBoard side and the settings pane load, by device path.
const char* const kImagesInUse[] = {
    "Trivela.png",
    "TrivelaSwitcher.png",
    "trivelaMiniNotification.png",
    "close@2x.png",
    "Enable@2x.png",
    "Configuration.png",
    "Contact.png",
    "happy.png",
    "Trivela_Title.png",
    "background.png",
    "preview.png",
    "dash.png",
    "dot.png",
    "dir@2x.png",
    "Message.png",
    "Mail.png",
    "Twitter.png",
    "avatar_original.png",
    "avatar_developer.png",
    "avatar_designer.png",
    "avatar_group.png",
};

struct Size {
    int width = 0;
    int height = 0;
};

// The pixel size of a built image, or 0 × 0 when it is missing or not a PNG.
Size pixelSize(const std::string& devicePath) {
    const std::string file = std::string(TRIVELA_RESOURCES) + devicePath;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    return {cairo_image_surface_get_width(image.get()), cairo_image_surface_get_height(image.get())};
}

std::string retinaName(const std::string& name) {
    return name.substr(0, name.size() - 4) + "@2x.png";
}

TEST(ArtworkTest, EveryImageInUseIsBuilt) {
    for (const std::string name : kImagesInUse)
        EXPECT_GT(pixelSize(kSupport + name).width, 0) << name;
    EXPECT_EQ(pixelSize(kBundle + "TrivelaSettingsIcon@2x.png").width, 58);
}

TEST(ArtworkTest, RetinaVariantsHaveTwiceThePixels) {
    // A plain name is looked up at both scales, and both must give the same size in points.
    for (const std::string name : kImagesInUse) {
        if (name.ends_with("@2x.png"))
            continue;
        const auto plain = pixelSize(kSupport + name);
        const auto retina = pixelSize(kSupport + retinaName(name));
        EXPECT_EQ(retina.width, 2 * plain.width) << name;
        EXPECT_EQ(retina.height, 2 * plain.height) << name;
    }
}

} // namespace
