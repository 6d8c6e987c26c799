/*
 * Draws the pictures of a fixture into a temporary device root and reads the PNG files back to
 * check their size and colour, then tests the cache that keeps picture bytes on disk. The drawing
 * tests pick a profile, derive a setup from it, draw, and look the files up through the same path
 * helpers. The cache tests work in a scratch folder and tamper with the entry files or their times
 * between a store and a lookup.
 */
#include "host/foundation/DeviceFileSystem.h"
#include "sim/fixtures/ArtworkCache.h"
#include "sim/fixtures/DefaultFixture.h"
#include "sim/fixtures/Fixture.h"
#include "sim/fixtures/FixturePaths.h"
#include "sim/fixtures/IconArtwork.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/ErrorText.h"

#include <array>
#include <cairo.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

namespace {

// A PNG that cannot be read gives zeros throughout, so a width above 0 shows that the file exists
// and decodes.
struct Picture {
    int width = 0;
    int height = 0;
    // Premultiplied ARGB of the pixel at the centre.
    std::uint32_t centre = 0;
};

Picture readPNG(const std::filesystem::path& path) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    Picture picture{cairo_image_surface_get_width(surface.get()),
                    cairo_image_surface_get_height(surface.get())};
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows may be padded, so a row is reached by the stride and not by the width times 4 bytes.
    // For an icon of 152 by 152 the pixel read is in row 19, column 76.
    int stride = cairo_image_surface_get_stride(surface.get());
    // Just off the centre, where glyphs leave the icon's own colour.
    picture.centre = *reinterpret_cast<const std::uint32_t*>(data + (picture.height / 8) * stride +
                                                             (picture.width / 2) * 4);
    return picture;
}

class FixtureArtworkTest : public ::testing::Test {
protected:
    // Fills profile and setup for the checks that follow. A failed ASSERT leaves this method, not
    // the test that called it.
    void draw(const std::string& profileName) {
        profile = DeviceProfile::named(profileName);
        setup = setupFromFixture(defaultFixture(*profile), *profile);
        ASSERT_EQ(errorText(IconArtwork(*profile, *DeviceFileSystem::current()).drawAll(setup)), "");
    }

    DeviceRoot root;
    // Null until a test picks a profile; the path helpers take it dereferenced, so they come after
    // that.
    const DeviceProfile* profile = nullptr;
    SpringBoardSetup setup;
};

} // namespace

TEST_F(FixtureArtworkTest, EveryAppGetsAnIconOfItsOwnAtTheScreensScale) {
    draw("ipad-air2");
    Picture mail = readPNG(root.hostPath(fixturePaths::appIcon("com.apple.mobilemail", *profile)));
    Picture messages = readPNG(root.hostPath(fixturePaths::appIcon("com.apple.MobileSMS", *profile)));
    // An iPad icon measures 76 points, which at the scale of 2 makes 152 pixels.
    EXPECT_EQ(mail.width, 152);
    EXPECT_EQ(mail.height, 152);
    EXPECT_NE(mail.centre, messages.centre) << "each app has a colour of its own";
    // Alpha is the top byte of the ARGB value, so the shift by 24 leaves it alone.
    EXPECT_EQ(mail.centre >> 24, 0xFFu) << "an opaque body";
    for (const auto& app : setup.apps)
        EXPECT_GT(readPNG(root.hostPath(app.iconPath)).width, 0) << app.bundleIdentifier;
}

TEST_F(FixtureArtworkTest, TheSystemServicesShareTheGenericIcon) {
    draw("ipad-air2");
    Picture placeholder = readPNG(root.hostPath(fixturePaths::placeholderIcon(*profile)));
    EXPECT_EQ(placeholder.width, 152);
    // The path is where an icon of the service's own would be; it stays empty because the shared
    // picture serves instead.
    EXPECT_FALSE(
        std::filesystem::exists(root.hostPath(fixturePaths::appIcon("com.apple.WebViewService", *profile))));
}

TEST_F(FixtureArtworkTest, RunningAppsHaveSnapshotsPerOrientation) {
    draw("ipad2-ios7");
    Picture portrait =
        readPNG(root.hostPath(fixturePaths::snapshot("com.apple.mobilemail", "Portrait", *profile)));
    Picture landscape =
        readPNG(root.hostPath(fixturePaths::snapshot("com.apple.mobilemail", "Landscape", *profile)));
    // At a scale of 1 the pixels equal the points, and landscape swaps the two sides. The icon
    // below is 76 pixels wide for the same reason.
    EXPECT_EQ(portrait.width, 768);
    EXPECT_EQ(portrait.height, 1024);
    EXPECT_EQ(landscape.width, 1024);
    EXPECT_EQ(landscape.height, 768);
    EXPECT_EQ(readPNG(root.hostPath(fixturePaths::appIcon("com.apple.mobilemail", *profile))).width, 76);
}

TEST_F(FixtureArtworkTest, AFixturesOwnIconFileIsLeftAlone) {
    profile = DeviceProfile::named("ipad-air2");
    // These 15 bytes are no PNG, so a picture drawn over them would show in the size checked at
    // the end.
    root.writeBytes("/var/mobile/Media/mine.png", "not drawn by us");
    setup = setupFromFixture(
        nlohmann::json{{"apps", {{{"bundle", "a.b"}, {"icon", "/var/mobile/Media/mine.png"}}}}}, *profile);
    ASSERT_EQ(errorText(IconArtwork(*profile, *DeviceFileSystem::current()).drawAll(setup)), "");
    EXPECT_EQ(DeviceFileSystem::current()->readFile("/var/mobile/Media/mine.png")->size(), 15u);
}

TEST(ArtworkCache, KeepsPicturesByWhatTheyShowAndNeverFailsTheirDrawing) {
    DeviceRoot scratch;
    ArtworkCache cache(scratch.path() / "cache");
    EXPECT_FALSE(cache.find("icon of a.b"));
    cache.store("icon of a.b", {1, 2, 3});
    EXPECT_EQ(cache.find("icon of a.b"), (ArtworkCache::Bytes{1, 2, 3}));
    EXPECT_FALSE(cache.find("icon of c.d"));
    // Linux lets nobody create a folder in /proc, so this store has to fail. It must do so without
    // throwing, and the lookup after it is a plain miss.
    ArtworkCache unwritable("/proc/trivela-cache");
    unwritable.store("icon of a.b", {1});
    EXPECT_FALSE(unwritable.find("icon of a.b"));
}

namespace {

// Gives an empty path for an empty folder. Directory order is unspecified, so callers make sure
// that the folder holds a single entry.
std::filesystem::path onlyEntry(const std::filesystem::path& folder) {
    std::filesystem::directory_iterator it(folder);
    return it == std::filesystem::directory_iterator() ? std::filesystem::path() : it->path();
}

void overwrite(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Entries are named by a short hash of their key, and any file can land in the folder: an entry is used
// only when it is whole and of its own key; otherwise the picture is drawn and stored again.
TEST(ArtworkCache, TrustsNoEntryThatIsDamagedForeignOrOfAnotherKey) {
    DeviceRoot scratch;
    ArtworkCache cache(scratch.path() / "cache");
    const ArtworkCache::Bytes picture(100, 7);
    cache.store("icon of a.b", picture);
    const std::filesystem::path entry = onlyEntry(scratch.path() / "cache");
    const std::string stored = contents(entry);

    overwrite(entry, stored.substr(0, stored.size() - 1));
    EXPECT_FALSE(cache.find("icon of a.b")) << "cut short";
    std::string flipped = stored;
    // The length stays the same, so a check of the size alone would miss this change.
    flipped[10] ^= 1;
    overwrite(entry, flipped);
    EXPECT_FALSE(cache.find("icon of a.b")) << "one bit changed";
    overwrite(entry, std::string(picture.begin(), picture.end()));
    EXPECT_FALSE(cache.find("icon of a.b")) << "bytes without their digest";
    cache.store("icon of a.b", picture);
    EXPECT_EQ(cache.find("icon of a.b"), picture) << "stored again";

    // The old entry goes first so that onlyEntry finds the new one. That file then receives the
    // intact bytes stored for the other key, as if the short hashes of both keys were equal: the
    // digest alone must not be enough for a hit.
    std::filesystem::remove(entry);
    cache.store("icon of c.d", picture);
    overwrite(onlyEntry(scratch.path() / "cache"), stored);
    EXPECT_FALSE(cache.find("icon of c.d")) << "the entry of another key under this name";
}

// The cache once grew without bound (25,160 files after a few hours of runs). Now it keeps the entries used
// last within its size, a hit counting as a use.
TEST(ArtworkCache, EvictsTheLeastRecentlyUsedBeyondItsSize) {
    DeviceRoot scratch;
    // Room for exactly three entries, each of 100 picture bytes and a digest, so the fourth store
    // has to push one out.
    ArtworkCache cache(scratch.path() / "cache", 3 * (100 + ArtworkCache::digestBytes));
    const ArtworkCache::Bytes hundred(100, 7);
    for (const char* key : {"a", "b", "c"}) {
        cache.store(key, hundred);
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // apart in modification time
    }
    // The hit makes "a" newer than "b" and "c", which leaves "b" as the oldest when "d" arrives.
    // Without it "a" would go.
    ASSERT_TRUE(cache.find("a"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cache.store("d", hundred);
    EXPECT_TRUE(cache.find("a"));
    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("c"));
    EXPECT_TRUE(cache.find("d"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path() / "cache"), {}), 3);
}

// Another process knows of a use only from the entry's time, which a hit renews when it is old: the entry
// used last, though stored first, is kept, and the one left alone longest goes.
TEST(ArtworkCache, AHitOfAnOldEntryIsSeenByTheNextProcess) {
    DeviceRoot scratch;
    const std::filesystem::path folder = scratch.path() / "cache";
    const std::uintmax_t threeEntries = 3 * (100 + ArtworkCache::digestBytes);
    const ArtworkCache::Bytes hundred(100, 7);
    const auto now = std::filesystem::file_time_type::clock::now();
    ArtworkCache first(folder, threeEntries);
    std::set<std::filesystem::path> stored;
    const std::pair<const char*, std::chrono::minutes> ages[] = {
        {"a", std::chrono::minutes(180)}, {"b", std::chrono::minutes(120)}, {"c", std::chrono::minutes(90)}};
    for (const auto& [key, age] : ages) {
        first.store(key, hundred);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // The insert succeeds for a path not seen before, which picks out the file just stored
            // without knowing its hashed name. Entries from earlier rounds keep the age they were
            // given.
            if (stored.insert(entry.path()).second)
                std::filesystem::last_write_time(entry.path(), now - age);
        }
    }
    // By file time "a" is the oldest at 180 minutes. Once the hit has renewed it, "b" at 120
    // minutes is the next to go, ahead of "c" at 90.
    ASSERT_TRUE(first.find("a"));

    // A second cache object on the same folder plays the next process: it has to learn the order
    // of use from the files.
    ArtworkCache next(folder, threeEntries);
    next.store("d", hundred);
    EXPECT_TRUE(next.find("a"));
    EXPECT_FALSE(next.find("b"));
    EXPECT_TRUE(next.find("c"));
    EXPECT_TRUE(next.find("d"));
}
