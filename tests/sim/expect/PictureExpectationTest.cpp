/*
 * Tests `expect-shot`, which compares the device's screen with a reference picture, from taking
 * the reference to refusing one that cannot be used. PictureDevice keeps one device alive between
 * calls of run, so each short script goes on from the screen that the one before left. The
 * outcomes follow the other expectations: status 0 for a match, 1 for a missing or differing
 * reference, 2 for a line that cannot run. The last test needs no device, since it only reads
 * lines.
 */
#include "sim/expect/PictureExpectation.h"

#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"
#include "sim/TemporaryRoot.h"
#include "sim/expect/PictureFile.h"
#include "tests/support/SupervisedDevice.h"
#include "tests/support/TestNames.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A device in this process or under the supervisor, its reference pictures in a scratch folder.
class PictureDevice {
public:
    // Exactly one of the two pointers is set here for the object's whole life; device() and run()
    // choose by m_supervised and use the other without a further check.
    explicit PictureDevice(bool supervised) {
        if (supervised)
            m_supervised = std::make_unique<SupervisedDevice>();
        else
            m_simulator = std::make_unique<Simulator>(std::nullopt, m_out);
        // References are looked up in this folder, so the scripts can name a bare "home.png".
        device().files().references = m_references.path();
    }

    ScenarioDevice& device() {
        // The cast gives both branches the same type, ScenarioDevice&, which the conditional
        // operator needs.
        return m_supervised ? static_cast<ScenarioDevice&>(m_supervised->supervisor()) : *m_simulator;
    }
    fs::path reference(const std::string& name) const { return m_references.path() / name; }

    ScriptOutcome run(const std::string& script, bool update = false) {
        // Set on each call, so that an update asked for in one run does not carry over and
        // overwrite references in the next.
        device().files().updateReferences = update;
        std::istringstream lines(script);
        // Lines are counted afresh for each script, so ScriptOutcome::line refers to the text
        // passed in this call, not to all that the device has run.
        return runScriptLines(lines, [&](const std::string& line) {
            if (m_supervised)
                m_supervised->supervisor().runLine(line);
            else
                ScenarioRunner(*m_simulator).runLine(line);
        });
    }

private:
    // Members are destroyed in reverse order, so the folder and the stream, declared first,
    // outlive the device that uses them.
    TemporaryRoot m_references;
    std::ostringstream m_out;
    std::unique_ptr<Simulator> m_simulator;
    std::unique_ptr<SupervisedDevice> m_supervised;
};

// Counts the pixels of pure red. A picture that cannot be read counts as 0, which fails the
// caller's "more than 50" instead of passing unnoticed.
std::size_t redPixels(const fs::path& path) {
    ErrorOr<Surface> picture = readPicture(path);
    if (!picture)
        return 0;
    cairo_surface_t* surface = picture->get();
    std::size_t red = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        // Rows are found by the stride, which is in bytes and may exceed the width times four, so
        // the offset is added before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                                 y * cairo_image_surface_get_stride(surface));
        // The mask drops the top byte, alpha: 0xffff0000 becomes 0xff0000 and counts, while
        // 0xffff0100 becomes 0xff0100 and does not.
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x)
            red += (row[x] & 0xffffffu) == 0xff0000u;
    }
    return red;
}

// The parameter is PictureDevice's `supervised`, so the same steps must give the same outcomes
// with the supervisor and in this process.
class PictureExpectations : public testing::TestWithParam<bool> {};

} // namespace

// A reference is missing (the screen is written for a look), taken with --update, matched, and then no
// longer matched once a badge changes the screen: the screen and its differences are written beside it.
TEST_P(PictureExpectations, AReferenceIsTakenMatchedAndThenMissedAfterAChange) {
    PictureDevice device(GetParam());
    const fs::path reference = device.reference("home.png");
    ASSERT_EQ(device.run("boot\nsettings {\"enable\": true}\nwait 1.5\n").status, 0);

    ScriptOutcome missing = device.run("expect-shot home.png");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.message.find("no reference picture " + reference.string()), std::string::npos)
        << missing.message;
    EXPECT_NE(missing.message.find("--update"), std::string::npos) << missing.message;
    EXPECT_TRUE(fs::is_regular_file(PictureExpectation::actualPicture(reference)));
    // A missing reference must not be filled in by itself, or the next run would match a screen
    // that nobody had accepted.
    EXPECT_FALSE(fs::exists(reference));

    ASSERT_EQ(device.run("expect-shot home.png", true).status, 0);
    ASSERT_TRUE(fs::is_regular_file(reference));
    EXPECT_EQ(device.run("wait 0.5\nexpect-shot home.png").status, 0) << "the same screen matches";

    ScriptOutcome changed = device.run("badge com.apple.mobilenotes 7\nwait 1\nexpect-shot home.png");
    EXPECT_EQ(changed.status, 1) << changed.message;
    // The third line of this script, after `badge` and `wait`.
    EXPECT_EQ(changed.line, 3);
    EXPECT_NE(changed.message.find("the screen differs from " + reference.string() + " in "),
              std::string::npos)
        << changed.message;
    // These two checks are ASSERTs because the lines after them dereference what they test.
    ASSERT_TRUE(changed.pictures);
    EXPECT_EQ(changed.pictures->reference, reference);
    ASSERT_TRUE(changed.pictures->difference);
    EXPECT_GT(redPixels(*changed.pictures->difference), 50u) << "the new badge is marked in red";
    EXPECT_TRUE(fs::is_regular_file(changed.pictures->actual));

    // The badge is still on the screen and the reference still lacks it, so these two lines pass
    // by their limits alone.
    EXPECT_EQ(device.run("expect-shot home.png 16 100%").status, 0) << "a share of 100 % takes any screen";
    EXPECT_EQ(device.run("expect-shot home.png 255").status, 0) << "a tolerance of 255 takes any pixel";
}

INSTANTIATE_TEST_SUITE_P(Devices, PictureExpectations, testing::Bool(),
                         flagNames("Supervised", "InOneProcess"));

// A reference at scale 2 is compared with the screen drawn at scale 2, and one of another size differs.
TEST(PictureExpectation, TheReferencesSizeChoosesTheScale) {
    PictureDevice device(false);
    // The screen is 768x1024, so the picture at scale 2 is 1536x2048. The comparison below names
    // no scale and has to find it from that size.
    ASSERT_EQ(device.run("boot\nshot " + device.reference("big.png").string() + " 2").status, 0);
    EXPECT_EQ(device.run("expect-shot big.png").status, 0);

    // 100x100 is no multiple of the screen's size, so no scale fits it.
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    ASSERT_EQ(cairo_surface_write_to_png(small, device.reference("odd.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(small);
    ScriptOutcome odd = device.run("expect-shot odd.png");
    EXPECT_EQ(odd.status, 1);
    EXPECT_NE(odd.message.find("in size (the screen is 768x1024, the reference 100x100)"), std::string::npos)
        << odd.message;
}

std::string pngOf100By100() {
    std::string bytes;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    // Cairo may hand over the PNG in several pieces, so the callback appends each to the string
    // behind `closure`.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// A reference that is not a picture cannot be compared: the line cannot run (2), it says why, and the file
// is left as it was.
TEST(PictureExpectation, AnUnreadableReferenceStopsTheRunAndIsKept) {
    PictureDevice device(false);
    std::string huge = pngOf100By100();
    // A PNG starts with an 8-byte signature, then the length and type of the header chunk, 4 bytes
    // each; width and height follow at byte 16 as big-endian numbers. 0x3e80 is 16,000, so the
    // file claims 256 million pixels while its data stays small. The explicit length of 8 is
    // needed because the literal begins with a zero byte.
    huge.replace(16, 8, std::string("\0\0\x3e\x80\0\0\x3e\x80", 8)); // 16,000 x 16,000 pixels
    // The first 60 bytes of a PNG hold the whole signature and header, 33 bytes, so "damaged.png"
    // passes the check of its size and fails only when it is decoded.
    const std::pair<const char*, std::string> files[] = {
        {"text.png", "not a picture"},
        {"huge.png", huge},
        {"damaged.png", pngOf100By100().substr(0, 60)},
    };
    for (const auto& [name, bytes] : files)
        std::ofstream(device.reference(name), std::ios::binary) << bytes;
    // A folder can exist under the reference's name and still give no bytes to read, which must
    // not be taken for a missing reference with its status 1.
    fs::create_directory(device.reference("folder.png"));
    ASSERT_EQ(device.run("boot").status, 0);
    const std::pair<const char*, const char*> cases[] = {
        {"text.png", "is not a PNG picture of at most 16 million pixels"},
        {"huge.png", "is not a PNG picture of at most 16 million pixels"},
        {"damaged.png", "cannot be decoded"},
        {"folder.png", "cannot read the reference picture"},
    };
    for (const auto& [name, reason] : cases) {
        ScriptOutcome outcome = device.run(std::string("expect-shot ") + name);
        EXPECT_EQ(outcome.status, 2) << name;
        EXPECT_NE(
            outcome.message.find("cannot read the reference picture " + device.reference(name).string()),
            std::string::npos)
            << outcome.message;
        EXPECT_NE(outcome.message.find(reason), std::string::npos) << outcome.message;
    }
    // Compared byte for byte with what was written, since a failed comparison must not replace the
    // reference.
    for (const auto& [name, bytes] : files) {
        std::ifstream kept(device.reference(name), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes) << name;
    }
}

TEST(PictureExpectation, ArgumentsItCannotUseAreRefusedWhereTheLineIsRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"expect-shot panel.jpg", "a .png file"},
        {"expect-shot panel.png 256", "TOLERANCE must be between 0 and 255"},
        {"expect-shot panel.png -1", "TOLERANCE must be between 0 and 255"},
        {"expect-shot panel.png 16 5", "SHARE is a percentage with its sign"},
        {"expect-shot panel.png 16 101%", "SHARE must be between 0% and 100%"},
        {"expect-shot panel.png 16 x%", "SHARE must be a number"},
        {"expect-shot", "usage: expect-shot FILE"},
    };
    for (const auto& [line, message] : cases) {
        try {
            // Only reads the line, with no device there to run it, so the refusal must come from
            // the arguments themselves. For the share, `5` lacks its sign, `x%` has the sign but
            // no number, and `101%` has both but is out of range.
            readScenarioLine(line);
            ADD_FAILURE() << line << " was taken";
        } catch (const ScenarioError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << line << ": " << error.what();
        }
    }
}
