/*
 * Builds the extension's panel on a simulated iPad and checks the resulting view tree: tags,
 * frames, colours, badges, clock hands and paging. `Panel` boots a device from a script in its
 * constructor; a test can then change badges, orientation or extension state before `open()`, and
 * reads the outcome through the view helpers or through `global`. Such changes come first because
 * the panel takes its content and place while it opens. The parameterised suites run the same
 * checks over several settings, with expected frames worked out from the screen size and the
 * status item's own frame.
 */
#include "host/colorbadges/ColorBadges.h"
#include "host/quartzcore/CALayer.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconModel.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tests/support/SimulatedDevice.h"
#include "tests/support/TestNames.h"
#include "tweak/ExtensionInterface.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A booted iPad whose panel is built the way the open path builds it: the status-bar window recorded,
// then prepareUI: sent with the status item's view.
class Panel {
public:
    // The script has to boot the device itself. The extra second passes on the simulated clock
    // after it, so a test that depends on the exact time must set the clock again before opening.
    explicit Panel(const std::string& script) {
        m_device.run(script);
        m_device.run("wait 1");
    }

    // Records the status-bar window before asking for `trivela`, because the item's view is looked
    // up through that window. A failed ASSERT leaves only this method, not the calling test, which
    // then goes on without a panel.
    void open() {
        id springBoard = UIApplication::sharedApplication();
        m_device.setExtension({{"window1", true}});
        id itemView = send<id>(springBoard, "trivela");
        ASSERT_TRUE(itemView) << "the status item is shown";
        send<void>(springBoard, "prepareUI:", itemView);
    }

    // One field of the extension's own state (`dump extension`).
    template <class T> T global(const char* name) { return m_device.extension().at(name).get<T>(); }
    SimulatedDevice& device() { return m_device; }
    // Returns the first window at the overlay's level, or null when there is none. The helpers
    // below use the result without checking it, so they need a booted device with the extension
    // loaded.
    Ref<UIWindow> overlay() {
        for (const auto& window : UIWindow::allWindows()) {
            if (window->windowLevel() == overlayWindowLevel)
                return window;
        }
        return nullptr;
    }
    // Tags repeat at different depths: 1 marks the icon copy in the window, the container in the
    // panel and the image in a tile. What is found therefore depends on the view the search starts
    // from.
    Ref<UIView> view(NSInteger tag) { return overlay()->viewWithTag(tag); }
    // An idle overlay holds two views and an open one five, so more than three subviews means that
    // the panel has been built. Before that the result is null.
    Ref<UIView> panel() { return overlay()->subviews().size() > 3 ? view(panelTag) : nullptr; }
    // This and `tileArea` go by position, not by tag: the container is the panel's first subview
    // and the tile area the container's first. Page dots come after the tile area, so they don't
    // disturb the lookup.
    Ref<UIView> container() { return panel()->subviews().front(); }
    Ref<UIView> tileArea() { return container()->subviews().front(); }
    // A tile carries its app's identifier as its layer's name. Subview order is kept, so the
    // result can be compared directly with the extension's `datas` list.
    std::vector<std::string> tileNames() {
        std::vector<std::string> names;
        for (const Ref<UIView>& tile : tileArea()->subviews())
            names.push_back(tile->layer()->name());
        return names;
    }
    // Null when the app has no tile. Callers that use the result unchecked must first make sure
    // the app is listed, for instance by giving it a badge.
    Ref<UIView> tile(const std::string& identifier) {
        for (const Ref<UIView>& tile : tileArea()->subviews())
            if (tile->layer()->name() == identifier)
                return tile;
        return nullptr;
    }
    CGRect itemFrame() {
        return cast<UIView>(send<id>(UIApplication::sharedApplication(), "trivela"))->frame();
    }
    void run(const std::string& script) { m_device.run(script); }
    json dump(const std::string& what) { return m_device.dump(what); }

private:
    SimulatedDevice m_device;
};

// Frames are compared with a tolerance because widths such as 614.4 have no exact binary form.
void expectRect(CGRect actual, CGRect expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

// Lists direct subviews only, back to front, so a comparison checks the stacking order as well as
// which views are present.
std::vector<NSInteger> tags(const Ref<UIView>& view) {
    std::vector<NSInteger> result;
    for (const Ref<UIView>& subview : view->subviews())
        result.push_back(subview->tag());
    return result;
}

const char* const enabled = "settings {\"enable\": true}\nboot";

} // namespace

TEST(PanelLayout, BuildsTheTaggedTreeWithATilePerBadgedAppNewestFirst) {
    Panel panel(enabled);
    panel.run("badge com.apple.mobilenotes 3");
    // Read before opening, because opening can rewrite `datas`: apps that turn out to have no
    // badge are dropped from it.
    auto listed = panel.global<std::vector<std::string>>("datas");
    panel.open();

    EXPECT_TRUE(panel.global<bool>("isShow"));
    // The panel is brought to the front once its growth has started.
    EXPECT_EQ(tags(panel.overlay()), (std::vector<NSInteger>{21, -1, 2, 1, 3}));
    EXPECT_EQ(panel.view(2)->isa()->name(), "_UIBackdropView");
    EXPECT_EQ(panel.panel()->isa()->name(), "_UIBackdropView");
    EXPECT_EQ(panel.container()->tag(), 1);
    EXPECT_EQ(panel.tileArea()->isa()->name(), "NewUIScrollView");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "com.apple.mobilenotes");
    EXPECT_EQ(panel.tileNames(), listed);

    Ref<UIView> notes = panel.tile("com.apple.mobilenotes");
    ASSERT_TRUE(notes);
    // Back to front: image, name, close mark, badge.
    EXPECT_EQ(tags(notes), (std::vector<NSInteger>{1, 0, -1, 99}));
    EXPECT_EQ(notes->viewWithTag(99)->layer()->name(), "3");
    // The close mark has no size in a freshly opened panel, so only its origin tells where it
    // sits.
    expectRect(notes->viewWithTag(-1)->frame(), CGRectMake(4, 4, 0, 0));
    // Each recognizer is identified by its first action. The order counts too: the drag comes
    // first, then the tap, then the long press.
    std::vector<std::string> actions;
    for (const auto& recognizer : notes->gestureRecognizers())
        actions.push_back(recognizer->targetActions().front().action.name());
    EXPECT_EQ(actions, (std::vector<std::string>{"swipeToClose:", "tapPressEvent:", "longPressEvent:"}));
}

// One placement to check: the settings as JSON, the state of the device at opening, and the
// expected height and place. Orientation uses the UIKit numbers, 1 for portrait and 3 and 4 for
// the two landscape ones.
struct PlacementCase {
    const char* settings;
    long orientation;
    bool reachability;
    // Paging makes the panel 10 points taller, 122 instead of 112.
    CGFloat height;
    const char* where; // top, middle or bottom
    const char* name;
};
// With `rech` on, `position` decides, even against reachability: the fifth row stays at the top
// although reachability is on. Without `rech`, reachability moves the panel to the bottom, as in
// the sixth row, and otherwise it opens at the top.
const PlacementCase placementCases[] = {
    {R"({"enable": true})", 1, false, 112, "top", "top_portrait"},
    {R"({"enable": true, "paging": true})", 1, false, 122, "top", "top_portrait_paging"},
    {R"({"enable": true, "rech": true, "position": "middle"})", 1, false, 112, "middle", "middle_portrait"},
    {R"({"enable": true, "rech": true, "position": "bottom"})", 1, false, 112, "bottom", "bottom_portrait"},
    {R"({"enable": true, "rech": true, "position": "top"})", 1, true, 112, "top", "top_despite_reachability"},
    {R"({"enable": true})", 1, true, 112, "bottom", "bottom_by_reachability"},
    {R"({"enable": true})", 3, false, 112, "top", "top_landscape"},
    {R"({"enable": true, "rech": true, "position": "middle"})", 4, false, 112, "middle", "middle_landscape"},
    {R"({"enable": true, "rech": true, "position": "bottom"})", 3, false, 112, "bottom", "bottom_landscape"},
};
class PanelPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PanelPlacementTest, PlacesThePanelInEachModeAndOrientation) {
    const PlacementCase& c = GetParam();
    {
        SCOPED_TRACE(std::string(c.settings) + " orientation " + std::to_string(c.orientation) + " " +
                     c.where);
        Panel panel(std::string("device ipad-air2\nsettings ") + c.settings + "\nboot");
        if (c.reachability)
            panel.run("reachability on");
        // Set after booting and before opening, so that the panel is laid out for this
        // orientation.
        UIApplication::sharedApplication()->setStatusBarOrientation(c.orientation);
        panel.open();
        CGRect item = panel.itemFrame();
        panel.run("wait 1");

        // The screen's size in portrait; the landscape formulas swap the two sides. The panel's
        // width is 0.8 * 768 = 614.4 in both orientations.
        const CGFloat sw = 768, sh = 1024, w = 614.4;
        bool portrait = c.orientation < 3;
        // In portrait the panel is centred: (768 - 614.4) / 2 = 76.8. In landscape its right edge
        // lies 20 points beyond the bubble's, which is at the item's x plus one and a half item
        // widths.
        CGFloat panelX = portrait ? 76.8 : item.origin.x + 1.5 * item.size.width + 20 - w;
        // For a height of 112 in portrait, the middle gives y = (1024 - 112) / 2 = 456 and the
        // bottom 1024 - 112 - 76.8 = 835.2. In landscape both have x = (1024 - 614.4) / 2 = 204.8,
        // with y = 328 in the middle and 768 - 112 - 25 = 631 at the bottom.
        CGRect expected;
        if (std::string(c.where) == "top")
            expected = CGRectMake(panelX, item.size.height + 10, w, c.height);
        else if (std::string(c.where) == "middle")
            expected = portrait ? CGRectMake((sw - w) / 2, (sh - c.height) / 2, w, c.height)
                                : CGRectMake((sh - w) / 2, (sw - c.height) / 2, w, c.height);
        else
            expected = portrait ? CGRectMake(panelX, sh - c.height - sw / 10, w, c.height)
                                : CGRectMake((sh - w) / 2, sw - c.height - 25, w, c.height);
        expectRect(panel.panel()->frame(), expected);
        EXPECT_EQ(panel.panel()->layer()->cornerRadius(), 10);
        // The bubble is twice as wide as the status item and centred on it. It gets this frame in
        // every case, even where it stays invisible.
        expectRect(panel.view(2)->frame(), CGRectMake(item.origin.x - item.size.width / 2, 5,
                                                      2 * item.size.width, 2 * (item.size.height + 5)));
        // In portrait a bubble reaching the panel's right edge stays hidden.
        bool reachesEdge = portrait && item.origin.x + 1.5 * item.size.width >= 76.8 + w - 3;
        // The bubble links the panel to the status item, so it shows only for a panel at the top.
        // In portrait its right edge must also stay below 76.8 + 614.4 - 3 = 688.2.
        bool bubbleShown = std::string(c.where) == "top" && !reachesEdge;
        EXPECT_EQ(panel.view(2)->alpha(), bubbleShown ? 1 : 0);
        EXPECT_EQ(panel.tileArea()->frame().size.height, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(PanelLayout, PanelPlacementTest, testing::ValuesIn(placementCases), NamedCase());

class PanelGrowTest : public testing::TestWithParam<bool> {};

// Compares the presentation layer, which shows the animated state, with the view's own frame,
// which already holds the final value as soon as the animation has been set up.
TEST_P(PanelGrowTest, GrowsOutOfTheStatusIconInHalfASecondOrAQuarterOfItWhenFast) {
    bool fast = GetParam();
    {
        SCOPED_TRACE(fast ? "fast" : "normal");
        Panel panel(fast ? "settings {\"enable\": true, \"fast\": true, \"blur\": true}\nboot"
                         : "settings {\"enable\": true, \"blur\": true}\nboot");
        panel.open();
        CGRect item = panel.itemFrame();
        Ref<CALayer> layer = panel.panel()->layer();
        // Growth starts from a single point, 1 by 1, near the middle of the item's lower edge.
        // Closing shrinks the panel into the same spot.
        expectRect(layer->presentationLayer()->frame(),
                   CGRectMake(item.origin.x + (item.size.width + 1) / 2, item.origin.y + item.size.height - 5,
                              1, 1));
        ASSERT_TRUE(layer->animationForKey("cornerRadius"));
        EXPECT_EQ(layer->animationForKey("cornerRadius")->duration(), 0.5) << "the corner never speeds up";
        CGRect target = panel.panel()->frame();
        // Fetches the presentation layer anew on each call, so the frame belongs to the current
        // simulated time.
        auto shown = [&] { return layer->presentationLayer()->frame(); };
        // Just past 0.5 / 4 = 0.125 seconds: the fast growth has ended while the normal one is
        // about a quarter through. The later wait brings the total to 0.526, past the normal half
        // second.
        panel.run("wait 0.126");
        EXPECT_EQ(CGRectEqualToRect(shown(), target), fast) << "a quarter of the time when fast";
        panel.run("wait 0.4");
        expectRect(shown(), target);
        EXPECT_EQ(panel.view(21)->alpha(), 1) << "blur fades the window backdrop in";
    }
}

INSTANTIATE_TEST_SUITE_P(PanelLayout, PanelGrowTest, testing::Bool(), flagNames("fast", "normal"));

class PanelColourTest : public testing::TestWithParam<bool> {};

TEST_P(PanelColourTest, ColoursFollowTheLightSetting) {
    bool light = GetParam();
    {
        SCOPED_TRACE(light ? "light" : "dark");
        Panel panel(light ? "settings {\"enable\": true, \"light\": true, \"paging\": true}\nboot"
                          : "settings {\"enable\": true, \"paging\": true}\nboot");
        panel.open();
        // Ink is the colour of text and marks, paper the colour behind them; the light setting
        // swaps the two.
        Ref<UIColor> ink = light ? UIColor::blackColor() : UIColor::whiteColor();
        Ref<UIColor> paper = light ? UIColor::whiteColor() : UIColor::blackColor();
        EXPECT_TRUE(panel.view(1)->tintColor()->isEqual(paper)) << "the icon copy is the reverse of the text";
        Ref<UIView> tile = panel.tileArea()->subviews().front();
        // The name label has tag 0, the default of any view, so it is reached by its place right
        // after the image.
        EXPECT_TRUE(cast<UILabel>(tile->subviews()[1])->textColor()->isEqual(ink));
        EXPECT_TRUE(tile->viewWithTag(-1)->tintColor()->isEqual(ink));
        EXPECT_TRUE(tile->viewWithTag(-1)->backgroundColor()->isEqual(paper));
        // Paging is switched on in both settings so that the dots exist; they are the container's
        // last subview. The first dot stands for the page in view and takes the ink colour.
        Ref<UIView> dots = panel.container()->subviews().back();
        EXPECT_EQ(dots->tag(), 56);
        EXPECT_TRUE(dots->subviews().front()->backgroundColor()->isEqual(ink));
        // Not a plain swap: the dark panel has a clear background instead of a black one, which
        // leaves its backdrop visible.
        EXPECT_TRUE(
            panel.panel()->backgroundColor()->isEqual(light ? UIColor::whiteColor() : UIColor::clearColor()));
    }
}

INSTANTIATE_TEST_SUITE_P(PanelLayout, PanelColourTest, testing::Bool(), flagNames("light", "dark"));

TEST(PanelLayout, BadgesShowTheirNumberUpTo999InTheSystemLook) {
    Panel panel(enabled);
    // One number above the limit and one far below it, to cover both the wide badge and the round
    // one.
    panel.run("badge com.apple.mobilenotes 1000\nbadge com.apple.reminders 7");
    panel.open();
    Ref<UIView> big = panel.tile("com.apple.mobilenotes")->viewWithTag(99);
    EXPECT_EQ(big->layer()->name(), "1000") << "the layer keeps the untruncated number";
    Ref<UIView> small = panel.tile("com.apple.reminders")->viewWithTag(99);
    EXPECT_EQ(small->layer()->name(), "7");
    for (const Ref<UIView>& badge : {big, small}) {
        // In the system look the badge is an image view with two subviews, and the label is the
        // last of them. It stays hidden but still holds the shortened text, so 1000 reads as 999+
        // there.
        ASSERT_EQ(badge->subviews().size(), 2u);
        auto label = cast<UILabel>(badge->subviews().back());
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->isHidden()) << "the stock text image stands in for the label";
        EXPECT_TRUE(cast<UIImageView>(badge)->image());
        EXPECT_EQ(badge->layer()->cornerRadius(), badge->frame().size.height / 2);
    }
    EXPECT_EQ(cast<UILabel>(big->subviews().back())->text(), "999+");
    CGFloat height = panel.global<CGFloat>("badgeHeight");
    EXPECT_EQ(small->frame().size.width, height) << "a short number gets a circle";
    EXPECT_GT(big->frame().size.width, height);
    CGRect image = panel.tile("com.apple.reminders")->viewWithTag(1)->frame();
    // For a round badge this puts the centre 4 points inside the image's top right corner: x +
    // height / 2 gives the image's right edge minus 4, and y + height / 2 its top plus 4.
    EXPECT_NEAR(small->frame().origin.x, CGRectGetMaxX(image) - height / 2 - 4, 1e-9);
    EXPECT_NEAR(small->frame().origin.y, image.origin.y - height / 2 + 4, 1e-9);
}

TEST(PanelLayout, WithoutTilesTheEmptyTextShowsAndTheBadgeListIsEmptied) {
    Panel panel(R"(settings {"enable": true, "b": false}
boot)");
    // The device starts with badges of its own; setting these four to 0 leaves no badged app.
    panel.run("badge com.apple.mobilemail 0\nbadge com.apple.MobileSMS 0\nbadge com.apple.mobilecal 0\n"
              "badge com.apple.AppStore 0");
    // Listed, yet without a badge by now.
    panel.device().setExtension({{"datas", nlohmann::json::array({"com.apple.mobilenotes"})}});
    panel.open();
    ASSERT_EQ(panel.tileArea()->subviews().size(), 1u);
    auto label = cast<UILabel>(panel.tileArea()->subviews().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "No apps have badges.");
    EXPECT_EQ(label->numberOfLines(), 4);
    // The label fills the whole tile area, 614.4 by 112, the size of a panel without paging.
    expectRect(label->frame(), CGRectMake(0, 0, 614.4, 112));
    EXPECT_TRUE(panel.global<std::vector<std::string>>("datas").empty());
}

TEST(PanelLayout, RunningAppsModeShowsTheClockWithItsHands) {
    Panel panel(R"(settings {"enable": true, "badge": true}
boot)");
    panel.open();
    // Tag 10 marks the clock's tile, and tag 1 inside it the image, which serves as the face and
    // holds the hands.
    Ref<UIView> clock = panel.tileArea()->viewWithTag(10);
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->layer()->name(), "com.apple.mobiletimer");
    Ref<UIView> face = clock->viewWithTag(1);
    CGFloat w = face->frame().size.width, h = face->frame().size.height;
    // Back to front: the hour hand, the minute hand, two untagged views and the second hand on
    // top.
    EXPECT_EQ(tags(face), (std::vector<NSInteger>{1002, 1001, 0, 0, 1000}));
    // Each hand's foot sits on the face's centre and the hand points up from it.
    for (NSInteger tag : {1000, 1001, 1002}) {
        Ref<UIView> hand = face->viewWithTag(tag);
        // A view's centre is its layer's position. It can coincide with the bottom of the frame
        // only if the anchor point lies at the hand's foot, and that makes the hand turn about the
        // face's centre. The frame is upright because the rotation exists only as an animation,
        // not in the view's own transform.
        EXPECT_NEAR(hand->center().x, w / 2, 1e-9);
        EXPECT_NEAR(hand->center().y, h / 2, 1e-9);
        EXPECT_NEAR(CGRectGetMaxY(hand->frame()), h / 2, 1e-9);
        EXPECT_EQ(hand->layer()->cornerRadius(), hand->frame().size.width / 2);
    }
    // The hour hand is 2 points wide and a quarter of the face high, ending at the centre.
    expectRect(face->viewWithTag(1002)->frame(), CGRectMake((w - 2) / 2, h / 2 - h / 4, 2, h / 4));
    EXPECT_TRUE(face->viewWithTag(1000)->backgroundColor()->isEqual(UIColor::redColor()));
    EXPECT_TRUE(face->viewWithTag(1001)->backgroundColor()->isEqual(UIColor::blackColor()));
    Ref<UIView> mail = panel.tile("com.apple.mobilesafari");
    ASSERT_TRUE(mail) << "running apps are listed";
    EXPECT_TRUE(mail->viewWithTag(99)->isHidden()) << "an app without a badge has its badge hidden";
}

TEST(PanelLayout, WithEditModeClosingNoTileCanBeDraggedAway) {
    Panel panel(R"(settings {"enable": true, "close": true}
boot)");
    panel.open();
    // Without the drag recognizer the tap moves to index 0. The recognizer after it has to wait
    // until the tap has failed, so a short touch triggers just one of the two.
    for (const Ref<UIView>& tile : panel.tileArea()->subviews()) {
        ASSERT_EQ(tile->gestureRecognizers().size(), 2u);
        EXPECT_EQ(tile->gestureRecognizers()[0]->targetActions().front().action.name(), "tapPressEvent:");
        EXPECT_EQ(tile->gestureRecognizers()[1]->failureRequirements().front(),
                  tile->gestureRecognizers()[0]);
    }
}

TEST(PanelLayout, CardsGrowFromTheFirstCardsTopAndTheAreaTakesTheirHeight) {
    Panel panel(R"(settings {"enable": true, "ca": true, "badge": true}
boot)");
    panel.open();
    const auto& tiles = panel.tileArea()->subviews();
    ASSERT_GE(tiles.size(), 2u);
    CGFloat lastGheight = panel.global<CGFloat>("lastGheight");
    EXPECT_EQ(panel.global<CGFloat>("gheight"), lastGheight);
    EXPECT_EQ(panel.tileArea()->frame().size.height, lastGheight);
    EXPECT_EQ(panel.container()->frame().size.height, lastGheight);
    for (const Ref<UIView>& tile : tiles) {
        EXPECT_NEAR(tile->frame().origin.y, 18, 1e-9) << "every card's top is the first card's";
        EXPECT_EQ(tile->frame().size.height, tiles.front()->frame().size.height);
        Ref<UIView> card = tile->viewWithTag(1);
        // A card keeps the proportions of the portrait screen: a width of 150 would give a height
        // of 200.
        EXPECT_NEAR(card->frame().size.height, 1024 * card->frame().size.width / 768, 1e-9);
        Ref<UIView> icon = tile->viewWithTag(-19);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->frame().size.width, 25);
        EXPECT_EQ(tile->layer()->shadowRadius(), 10);
        EXPECT_EQ(tile->layer()->shadowOpacity(), 1);
    }
    // The constants add up to 31. Cards start at y = 18, so 13 points remain below them in the
    // tile area.
    EXPECT_EQ(lastGheight, 76 + 36 + tiles.front()->frame().size.height - (76 + 5));
}

// A time of day and the angles, in degrees clockwise from twelve, at which the hands must start.
struct ClockCase {
    const char* time;
    // At 09:15:30 the second hand is at 30 * 6 = 180 and the minute hand at 15 * 6 + 30 * 0.1 =
    // 93. The hour hand is at 9 * 30 + 15 * 0.5 = 277.5, with the seconds left out. Twelve counts
    // as zero hours, so 12:30 gives 15.
    double second, minute, hour;
};

class LiveClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(LiveClockTest, HandsStartAtTheTimeAndTurnWithIt) {
    const ClockCase& c = GetParam();
    {
        SCOPED_TRACE(c.time);
        Panel panel(std::string("clock ") + c.time + "\nsettings {\"enable\": true, \"badge\": true}\nboot");
        // The boot script and the constructor's wait have moved the clock on, so it is put back
        // just before opening.
        panel.run(std::string("clock ") + c.time);
        panel.open();
        EXPECT_DOUBLE_EQ(panel.global<CGFloat>("lastRotation"), c.second);
        EXPECT_DOUBLE_EQ(panel.global<CGFloat>("lastRotation1"), c.minute);
        EXPECT_DOUBLE_EQ(panel.global<CGFloat>("lastRotation2"), c.hour);
        Ref<UIView> clock = panel.tileArea()->viewWithTag(10);
        ASSERT_TRUE(clock);
        // The hand's starting angle in degrees and the seconds it takes for one full turn.
        struct Hand {
            NSInteger tag;
            double start, period;
        };
        for (const Hand hand : {Hand{1000, c.second, 60}, {1001, c.minute, 3600}, {1002, c.hour, 43200}}) {
            Ref<CALayer> layer = clock->viewWithTag(hand.tag)->layer();
            EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"rotate"}));
            auto rotation = layer->animationForKey("rotate");
            EXPECT_EQ(rotation->duration(), hand.period);
            EXPECT_TRUE(std::isinf(rotation->repeatCount()));
            double angle =
                layer->presentationValueForKeyPath("transform.rotation.z", CACurrentMediaTime()).number();
            // The remainder brings the difference into the range from -pi to pi, so angles a whole
            // turn apart count as equal, such as 277.5 and -82.5 degrees.
            EXPECT_NEAR(std::remainder(angle - hand.start * M_PI / 180, 2 * M_PI), 0, 1e-3);
        }
        Ref<CALayer> minute = clock->viewWithTag(1001)->layer();
        Ref<CALayer> hour = clock->viewWithTag(1002)->layer();
        auto shown = [](const Ref<CALayer>& layer) {
            return layer->presentationValueForKeyPath("transform.rotation.z", CACurrentMediaTime()).number();
        };
        double minuteBefore = shown(minute), hourBefore = shown(hour);
        // In an hour the minute hand makes a full turn and looks unchanged, while the hour hand
        // advances by 360 / 12 = 30 degrees, or pi / 6.
        panel.run("wait 3600");
        EXPECT_NEAR(std::remainder(shown(minute) - minuteBefore, 2 * M_PI), 0, 1e-3) << "one whole turn";
        EXPECT_NEAR(std::remainder(shown(hour) - hourBefore - M_PI / 6, 2 * M_PI), 0, 1e-3) << "30 degrees";
    }
}

// Names each case by its time alone: the first 11 characters, the date and its separator, are cut
// off.
INSTANTIATE_TEST_SUITE_P(LiveClock, LiveClockTest,
                         testing::Values(ClockCase{"2026-12-18T09:15:30", 180, 93, 277.5},
                                         ClockCase{"2026-12-18T12:30:00", 0, 180, 15},
                                         ClockCase{"2026-12-18T00:00:00", 0, 0, 0}),
                         [](const auto& info) { return testName(std::string(info.param.time).substr(11)); });

TEST(LiveClock, DegreesBecomeRadians) {
    SimulatedDevice device;
    device.run("boot");
    id springBoard = UIApplication::sharedApplication();
    EXPECT_NEAR(send<double>(springBoard, "DegreesToRadians:", 180.0), M_PI, 1e-6);
    EXPECT_NEAR(send<CAValue>(springBoard, "DegreesToNumber:", 90.0).number(), M_PI / 2, 1e-6);
    // The exact comparison shows that the result passes through a float. The tolerance of 1e-6
    // above can't tell, since rounding pi / 2 to a float changes it by less than 1e-7.
    EXPECT_EQ(send<CAValue>(springBoard, "DegreesToNumber:", 90.0).number(), CGFloat(float(M_PI / 2)));
}

class ColorBadgesTest : public testing::TestWithParam<bool> {};

TEST_P(ColorBadgesTest, BadgesTakeTheIconsColourWhenColorBadgesIsOn) {
    bool borders = GetParam();
    // The process id keeps test processes running side by side from sharing one fixture file.
    auto fixture =
        std::filesystem::temp_directory_path() / ("colorbadges-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the device reads it.
    std::ofstream(fixture) << R"({"colorBadges": true})";
    Panel panel("fixture " + fixture.string() + "\nsettings {\"enable\": true}\nboot");
    std::filesystem::remove(fixture);
    // Has to precede the opening, where the badges get their colours and borders.
    ColorBadges::setBordersEnabled(borders);
    panel.open();
    Ref<UIView> tile = panel.tile("com.apple.mobilemail");
    ASSERT_TRUE(tile);
    auto badge = cast<UIImageView>(tile->viewWithTag(99));
    id icon =
        SBIconController::sharedInstance()->model()->expectedIconForDisplayIdentifier("com.apple.mobilemail");
    // The colour comes packed as 0xRRGGBB. For 0x336699 the shifts and masks below give 51, 102
    // and 153, that is 0.2, 0.4 and 0.6 after the division by 255.
    int rgb = send<int>(send<id>(objc_getClass("ColorBadges"), "sharedInstance"), "colorForIcon:", icon);
    EXPECT_TRUE(badge->backgroundColor()->isEqual(UIColor::colorWithRedGreenBlueAlpha(
        (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0, 1)));
    EXPECT_FALSE(badge->image()) << "no stock background";
    ASSERT_EQ(badge->subviews().size(), 1u);
    auto label = cast<UILabel>(badge->subviews().front());
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "12");
    // Black text needs both conditions: borders on and a light badge colour. In the other cases
    // the text is white.
    Ref<UIColor> ink =
        !borders || ColorBadges::isDarkColor(rgb) ? UIColor::whiteColor() : UIColor::blackColor();
    EXPECT_TRUE(label->textColor()->isEqual(ink));
    EXPECT_EQ(badge->layer()->borderWidth(), borders ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PanelLayout, ColorBadgesTest, testing::Bool(), flagNames("borders", "no_borders"));

TEST(PanelLayout, PagingFillsWholePagesAndShowsADotPerPage) {
    Panel panel(R"(settings {"enable": true, "paging": true}
boot)");
    panel.run("badge com.apple.mobilenotes 1\nbadge com.apple.reminders 1");
    panel.open();
    // The two apps added here join the four that have badges from the start.
    ASSERT_EQ(panel.tileArea()->subviews().size(), 6u);
    auto area = cast<UIScrollView>(panel.tileArea());
    EXPECT_TRUE(area->isPagingEnabled());
    // Four tiles fit on a page, so six need two pages and the content is 1228.8 wide. The second
    // page counts in full although only two tiles are on it; otherwise paging could not stop at
    // its start.
    EXPECT_NEAR(area->contentSize().width, 2 * 614.4, 1e-9) << "two whole pages";
    Ref<UIView> dots = panel.container()->subviews().back();
    EXPECT_EQ(dots->tag(), 56);
    // Two dots take 36 points, centred at x = (614.4 - 36) / 2 = 289.2.
    expectRect(dots->frame(), CGRectMake((614.4 - 36) / 2, 7, 36, 11));
    ASSERT_EQ(dots->subviews().size(), 2u);
    EXPECT_TRUE(dots->subviews()[1]->backgroundColor()->isEqual(UIColor::grayColor()));
    const auto& tiles = panel.tileArea()->subviews();
    CGFloat gap = tiles[0]->frame().origin.x;
    EXPECT_NEAR(tiles[4]->frame().origin.x, 614.4 + gap, 1e-9) << "the fifth tile starts the second page";
    EXPECT_NEAR(tiles[0]->frame().origin.y, 26, 1e-9);
}

TEST(PanelLayout, OpensByATouchOnTheStatusItem) {
    Panel panel(enabled);
    // Goes through the real touch path instead of calling `prepareUI:`, and must end with the same
    // tree.
    panel.run("tap-item\nwait 1");
    EXPECT_TRUE(panel.global<bool>("isShow"));
    EXPECT_EQ(tags(panel.overlay()), (std::vector<NSInteger>{21, -1, 2, 1, 3}));
    EXPECT_EQ(panel.view(1)->alpha(), 1);
}

TEST(PanelLayout, TheIconCopyIsHiddenInLandscapeWithoutAStatusBar) {
    Panel panel(enabled);
    UIApplication::sharedApplication()->setStatusBarHidden(YES);
    // The orientation of the status bar is left alone here; the landscape state comes from the
    // extension's own `last` field.
    panel.device().setExtension({{"last", 3}});
    panel.open();
    EXPECT_EQ(panel.view(1)->alpha(), 0);
}

// The `where` setting with the value of `needPasscode` before the opening and the one expected
// after it.
struct OpeningWhereCase {
    const char* where;
    bool before, after;
};

class PanelLockDecisionTest : public testing::TestWithParam<OpeningWhereCase> {};

// Opening either overwrites the flag or keeps it: `every` turns false into true, `lockscreen`
// turns true into false on this unlocked device, and `everyoff` leaves both values as they were.
TEST_P(PanelLockDecisionTest, WhereDecidesWhetherTheOpeningIsLocked) {
    const OpeningWhereCase& c = GetParam();
    Panel panel(std::string("settings {\"enable\": true, \"where\": \"") + c.where + "\"}\nboot");
    panel.device().setExtension({{"needPasscode", c.before}});
    panel.open();
    EXPECT_EQ(panel.global<bool>("needPasscode"), c.after);
}

// "everyoff" leaves the decision to the display-off hook; the device here is not passcode-locked.
INSTANTIATE_TEST_SUITE_P(PanelLayout, PanelLockDecisionTest,
                         testing::Values(OpeningWhereCase{"", false, true},
                                         OpeningWhereCase{"every", false, true},
                                         OpeningWhereCase{"everyoff", false, false},
                                         OpeningWhereCase{"everyoff", true, true},
                                         OpeningWhereCase{"lockscreen", true, false}),
                         [](const auto& info) {
                             // Test names must be non-empty and unique within the suite. The
                             // suffix separates the two `everyoff` rows, which differ only in
                             // their starting value.
                             return testName(std::string(*info.param.where ? info.param.where : "absent") +
                                             (info.param.before ? "_already_needed" : ""));
                         });

TEST(PanelLayout, AskedForALockWithoutAStoredPasscodeThePanelOpensUnlockedWithWholeCards) {
    Panel panel(R"(settings {"enable": true, "pass": true, "password": "", "ca": true, "badge": true}
boot)");
    panel.open();
    EXPECT_TRUE(panel.global<bool>("needPasscode")) << "where is missing: every opening asks";
    EXPECT_EQ(panel.tileArea()->alpha(), 1);
    EXPECT_EQ(panel.container()->subviews().size(), 1u) << "no lock page";
    CGFloat lastGheight = panel.global<CGFloat>("lastGheight");
    // 112 is the height of a plain panel, so a larger value shows that the area was sized for
    // whole cards.
    EXPECT_GT(lastGheight, 112);
    EXPECT_EQ(panel.tileArea()->frame().size.height, lastGheight);
}
