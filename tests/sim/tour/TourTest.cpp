/*
 * Runs tour scripts on a supervised device and checks what is left afterwards: pictures and an
 * index page in a folder, and complaints in a stream. Each test clears a folder named after its
 * process, feeds a script to Tour::run and compares the returned status with the files. The result
 * is 0 when the whole script went through and 1 when a section was left out, whether one failed or
 * two. The last test takes the project's own tour and holds its pictures against the ones kept in
 * docs/tour.
 */
#include "sim/tour/Tour.h"

#include "sim/expect/PictureDifference.h"
#include "tests/support/SourceTree.h"
#include "tests/support/SupervisedDevice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so the searches for expected text fail
// rather than throw.
std::string readFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Text drawn by another build of pango may move an edge by a shade.
constexpr int pictureTolerance = 16;

} // namespace

TEST(Tour, EachSectionsPicturesComeWithItsCaptionAndLinesAndABrokenSectionIsLeftOut) {
    const fs::path folder = fs::path(testing::TempDir()) / ("tour-" + std::to_string(getpid()));
    fs::remove_all(folder);
    std::istringstream script(R"(boot
settings {"enable": true}
## The item <first>
wait 1.5
shot item.png
## Not in this build
frobnicate
shot never.png
## The panel & its tiles
tap-item
wait 1
shot panel.png 2
)");
    SupervisedDevice device;
    std::ostringstream errors;
    EXPECT_EQ(Tour(device.supervisor(), folder).run(script, errors), 1);
    EXPECT_NE(errors.str().find("left out \"Not in this build\": line 7: unknown command"), std::string::npos)
        << errors.str();
    EXPECT_TRUE(fs::is_regular_file(folder / "item.png"));
    EXPECT_TRUE(fs::is_regular_file(folder / "panel.png"));
    // This shot follows the failing line within the same section, so its absence shows that the
    // rest of a broken section is not run.
    EXPECT_FALSE(fs::exists(folder / "never.png"));
    const std::string index = readFile(folder / "index.html");
    EXPECT_NE(index.find("The item &lt;first&gt;"), std::string::npos) << "captions are escaped";
    // The section's own shot line is missing from the quoted lines: a reader sees the steps but
    // not the command that took the picture.
    EXPECT_NE(index.find("<pre>tap-item\nwait 1\n</pre>"), std::string::npos) << index;
    EXPECT_NE(index.find("<img src=\"panel.png\""), std::string::npos);
    EXPECT_EQ(index.find("Not in this build"), std::string::npos);
    EXPECT_NE(index.find("settings {&quot;enable&quot;: true}"), std::string::npos) << "the set-up lines";
}

TEST(Tour, AShotNamesAPictureInsideTheTourFolderOnly) {
    const fs::path folder = fs::path(testing::TempDir()) / ("tour-escape-" + std::to_string(getpid()));
    fs::remove_all(folder);
    // One name climbs out with dots and the other is absolute. Joining an absolute path to a
    // folder with the filesystem library's slash drops the folder, so the two need separate cases.
    std::istringstream script(
        "boot\n## Out\nshot ../outside.png\n## Up\nshot /tmp/trivela-tour-outside.png\n");
    SupervisedDevice device;
    std::ostringstream errors;
    EXPECT_EQ(Tour(device.supervisor(), folder).run(script, errors), 1);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.png"));
    EXPECT_FALSE(fs::exists("/tmp/trivela-tour-outside.png"));
    EXPECT_NE(errors.str().find("a tour's shot is `shot NAME.png [SCALE]`"), std::string::npos);
}

// The tour as a new user runs it: every section drawn with its checks passing, and the README's pictures
// (docs/tour, written by `./trivela docs`) the same as the ones drawn now, so they cannot go stale.
TEST(Tour, TheBuiltInTourDrawsEverySectionAndTheReadmesPicturesAreCurrent) {
    const fs::path folder = fs::path(testing::TempDir()) / ("tour-built-in-" + std::to_string(getpid()));
    fs::remove_all(folder);
    std::istringstream script(fileText(sourceTree() / "sim/scenarios/tour.trivela"));
    SupervisedDevice device;
    std::ostringstream errors;
    Tour tour(device.supervisor(), folder);
    ASSERT_EQ(tour.run(script, errors), 0) << errors.str();
    // Without a least count, a tour that yielded no sections would pass the loop below without
    // checking anything.
    ASSERT_GE(tour.sections().size(), 9u);
    for (const Tour::Section& section : tour.sections()) {
        EXPECT_FALSE(section.shots.empty()) << section.caption;
        for (const std::string& shot : section.shots) {
            Surface fresh = adoptSurface(cairo_image_surface_create_from_png((folder / shot).c_str()));
            Surface committed = adoptSurface(
                cairo_image_surface_create_from_png((sourceTree() / "docs/tour" / shot).c_str()));
            // Cairo reports a missing or unreadable PNG through the surface's status, so this must
            // come before the comparison.
            ASSERT_EQ(cairo_surface_status(committed.get()), CAIRO_STATUS_SUCCESS) << "docs/tour/" << shot;
            const PictureDifference difference =
                PictureDifference::between(fresh.get(), committed.get(), pictureTolerance);
            EXPECT_LT(difference.share(), 0.002) << "docs/tour/" << shot << " is stale: run ./trivela docs";
        }
        // Clips are only required to exist in docs/tour; their content is not compared.
        for (const std::string& clip : section.clips)
            EXPECT_TRUE(fs::exists(sourceTree() / "docs/tour" / clip)) << "docs/tour/" << clip;
    }
    // A failed ASSERT returns before this line and leaves the folder for a look at the pictures; a
    // failed EXPECT still reaches it.
    fs::remove_all(folder);
}
