/*
 * Parses the arguments of a picture check and compares the device's screen with a PNG reference.
 * The check reads the reference first, because its size decides the scale at which the screen is
 * drawn. It then either saves the screen as the new reference or counts the differing pixels. A
 * mismatch leaves pictures beside the reference and ends in ExpectationFailed, while unusable
 * arguments or files end in ScenarioError.
 */
#include "sim/expect/PictureExpectation.h"

#include "host/render/PngWriter.h"
#include "sim/ScenarioDevice.h"
#include "sim/expect/Expectation.h"
#include "sim/expect/PictureDifference.h"
#include "sim/expect/PictureFile.h"

#include <cmath>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int widthOf(const Surface& picture) {
    return cairo_image_surface_get_width(picture.get());
}

int heightOf(const Surface& picture) {
    return cairo_image_surface_get_height(picture.get());
}

std::string sizeText(const Surface& picture) {
    return std::to_string(widthOf(picture)) + "x" + std::to_string(heightOf(picture));
}

// The screen at the reference's own scale: a reference twice the screen's size was taken at scale 2.
Surface screenLike(ScenarioDevice& device, const Surface* reference) {
    // Scale 1 is drawn first, as its size is the measure: for a screen of 1024x768, a reference of
    // 2048x1536 asks for scale 2. With a reference of some other size scale 1 stays, and the
    // comparison then reports the sizes.
    Surface screen = device.frame(1);
    if (reference && widthOf(*reference) == 2 * widthOf(screen) &&
        heightOf(*reference) == 2 * heightOf(screen))
        return device.frame(2);
    return screen;
}

void write(const Surface& picture, const fs::path& path) {
    if (ErrorOr<void> written = writePNG(picture.get(), path); !written)
        throw ScenarioError(written.error());
}

std::string percentText(double percent) {
    std::ostringstream text;
    text.precision(percent < 0.01 && percent > 0 ? 2 : 3);
    text << percent << " %";
    return text.str();
}

} // namespace

PictureExpectation PictureExpectation::parse(const CommandArguments& args) {
    if (args.empty() || args.size() > 3)
        throw ScenarioError("usage: expect-shot FILE [TOLERANCE [SHARE%]]");
    // The comparison is exact, so "home.PNG" is refused.
    if (fs::path(args[0]).extension() != ".png")
        throw ScenarioError("the reference picture is a .png file, not \"" + args[0] + "\"");
    const long tolerance = args.size() > 1 ? parseInteger(args[1], "TOLERANCE") : defaultTolerance;
    // The default is within the range, so args[1] exists whenever this message is built.
    if (tolerance < 0 || tolerance > 255)
        throw ScenarioError("TOLERANCE must be between 0 and 255, not " + args[1]);
    double share = defaultSharePercent;
    if (args.size() > 2) {
        if (!args[2].ends_with('%'))
            throw ScenarioError("SHARE is a percentage with its sign, as 0.5%, not \"" + args[2] + "\"");
        // The value stays in per cent: "0.5%" becomes 0.5, not 0.005.
        share = parseNumber(args[2].substr(0, args[2].size() - 1), "SHARE");
        if (share < 0 || share > 100)
            throw ScenarioError("SHARE must be between 0% and 100%, not " + args[2]);
    }
    return {args[0], int(tolerance), share};
}

// replace_extension changes the path it is called on, hence the copy. "home.png" becomes
// "home.actual.png".
fs::path PictureExpectation::actualPicture(const fs::path& reference) {
    return fs::path(reference).replace_extension(".actual.png");
}

fs::path PictureExpectation::differencePicture(const fs::path& reference) {
    return fs::path(reference).replace_extension(".difference.png");
}

void PictureExpectation::check(ScenarioDevice& device) const {
    const fs::path reference = device.files().reference(m_file);
    std::error_code error;
    // symlink_status does not follow a link, so a link to a missing file counts as present and is
    // reported as unreadable, not as a missing reference.
    const bool present = fs::exists(fs::symlink_status(reference, error));
    std::optional<Surface> expected;
    if (present) {
        // With updateReferences an unreadable reference is no error, as it is about to be
        // replaced. `expected` then stays empty and the screen is taken at scale 1.
        ErrorOr<Surface> read = readPicture(reference);
        if (read)
            expected = std::move(*read);
        else if (!device.files().updateReferences)
            throw ScenarioError("cannot read the reference picture " + reference.string() + ": it " +
                                read.error());
    }
    // A readable reference sets the scale in an update too, so one taken at scale 2 is replaced by
    // another at scale 2.
    const Surface actual = screenLike(device, expected ? &*expected : nullptr);
    if (device.files().updateReferences)
        return write(actual, reference);
    const fs::path actualFile = actualPicture(reference);
    // Past this block `expected` holds a picture: a present reference was either read or has
    // already thrown.
    if (!present) {
        write(actual, actualFile);
        throw ExpectationFailed("there is no reference picture " + reference.string() +
                                    "; the screen is in " + actualFile.string() +
                                    ": run with --update to take it as the reference",
                                PictureMismatch{reference, actualFile, std::nullopt});
    }
    const PictureDifference difference =
        PictureDifference::between(actual.get(), expected->get(), m_tolerance);
    const double percent = difference.share() * 100;
    // The limit itself passes. At 0.01 % of 1024x768 pixels, 78 differing pixels pass and 79 fail.
    // Pictures of two sizes count as 100 % different.
    if (percent <= m_sharePercent)
        return;
    const fs::path differenceFile = differencePicture(reference);
    // Both pictures are written before the throw, so the files that the message names exist. If
    // one cannot be written, ScenarioError is thrown in place of ExpectationFailed.
    write(actual, actualFile);
    write(PictureDifference::picture(actual.get(), expected->get(), m_tolerance), differenceFile);
    const std::string how =
        widthOf(actual) == widthOf(*expected) && heightOf(actual) == heightOf(*expected)
            ? "in " + std::to_string(difference.differing) + " of " + std::to_string(difference.total) +
                  " pixels (" + percentText(percent) + "; at most " + percentText(m_sharePercent) +
                  " may differ by more than " + std::to_string(m_tolerance) + ")"
            : "in size (the screen is " + sizeText(actual) + ", the reference " + sizeText(*expected) + ")";
    throw ExpectationFailed("the screen differs from " + reference.string() + " " + how +
                                "; the screen is in " + actualFile.string() + ", its differences in red in " +
                                differenceFile.string(),
                            PictureMismatch{reference, actualFile, differenceFile});
}
