/*
 * Checks the drawing around the rows by walking the live view tree, for things such as frames,
 * stacking and rendering modes. Commands bring the app to a page first; shownViews then collects
 * the visible views that fit a test, picked by class, text, size or image name. navigationBar and
 * expectBackTitle build on it for the back button. Views are collected anew after the page is
 * reached, since they show only that moment.
 */
#include "host/preferences/PSTableCell.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIWindow.h"
#include "tests/settings/PaneTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

// What UIKit and the Preferences framework draw around the pane's rows, read from the Settings app's
// view tree: the back button, check marks, separators and bar button images.
namespace {

using namespace paneTest;

std::vector<Ref<UIView>> shownViews(const std::function<bool(const Ref<UIView>&)>& wanted) {
    std::vector<Ref<UIView>> found;
    // A hidden view is skipped with everything under it. Parents come before their children, and
    // siblings keep their subview order. It is a std::function so that it can call itself.
    std::function<void(const Ref<UIView>&)> walk = [&](const Ref<UIView>& view) {
        if (view->isHidden())
            return;
        if (wanted(view))
            found.push_back(view);
        for (const Ref<UIView>& child : view->subviews())
            walk(child);
    };
    for (const Ref<UIWindow>& window : UIWindow::windowsByLevel())
        walk(window);
    return found;
}

Ref<UINavigationBar> navigationBar() {
    std::vector<Ref<UIView>> bars =
        shownViews([](const Ref<UIView>& view) { return bool(cast<UINavigationBar>(view)); });
    return bars.empty() ? nullptr : cast<UINavigationBar>(bars.back());
}

// Needs a bar on screen. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectBackTitle(const std::string& title) {
    Ref<UIButton> back = navigationBar()->backButton();
    ASSERT_TRUE(back) << title;
    EXPECT_EQ(back->currentTitle(), title);
    ASSERT_TRUE(back->currentImage()) << "the chevron";
    EXPECT_EQ(back->currentImage()->renderingMode(), UIImageRenderingModeAlwaysTemplate);
    // 1000 points leave the title its natural width. The label must be at least that wide, with
    // half a point of slack for rounding.
    const CGSize fitted = back->titleLabel()->sizeThatFits(CGSizeMake(1000, 44));
    EXPECT_GE(back->titleLabel()->frame().size.width + 0.5, fitted.width) << "the title is not cut";
}

TEST(SettingsChrome, TheBackButtonIsAChevronWithThePreviousTitle) {
    SimulatedDevice device;
    // The title is that of the page before, so it changes with each push and is Trivela again
    // after one step back.
    device.run("settings-app open");
    expectBackTitle("Settings");
    device.run("settings-app tap Configuration");
    expectBackTitle("Trivela");
    device.run("settings-app tap Fixed Position");
    expectBackTitle("Configuration");
    device.run("settings-app back");
    expectBackTitle("Trivela");
}

TEST(SettingsChrome, ATitleTooLongForTheBarGivesTheLocalizedBack) {
    SimulatedDevice device;
    device.run("settings-app open");
    Ref<UINavigationBar> bar = navigationBar();
    Ref<UINavigationItem> previous = alloc<UINavigationItem>();
    // 200 wide letters cannot fit, so the bar has to fall back to the plain word. showItem is
    // called again in each round so that the word follows the new language.
    previous->setTitle(std::string(200, 'W'));
    Ref<UINavigationItem> item = alloc<UINavigationItem>();
    item->setTitle("Page");
    for (const auto& [language, back] : {std::pair{"en", "Back"}, {"it", "Indietro"}, {"es", "Atr\u00e1s"}}) {
        device.run(std::string("lang ") + language);
        bar->showItem(item, previous);
        EXPECT_EQ(bar->backButton()->currentTitle(), back) << language;
    }
}

TEST(SettingsChrome, ACheckMarkIsDrawnWhole) {
    SimulatedDevice device;
    device.run(R"(settings {"position": "middle"}
settings-app open
settings-app tap Configuration
settings-app tap Fixed Position
settings-app tap Position)");
    std::vector<Ref<UIView>> marks = shownViews([](const Ref<UIView>& view) {
        Ref<UILabel> label = cast<UILabel>(view);
        return label && label->text() == "\u2713";
    });
    // One mark only: of the chooser's rows just the stored Middle is checked.
    ASSERT_EQ(marks.size(), 1u);
    Ref<UILabel> mark = cast<UILabel>(marks[0]);
    EXPECT_GE(mark->frame().size.width, mark->sizeThatFits(CGSizeMake(1000, 100)).width);
    EXPECT_EQ(row(device.dump("pane"), "Middle")["value"], "checked");
}

// One hairline between each two rows of a group, none above the first or below the last.
TEST(SettingsChrome, OneSeparatorLiesBetweenEachTwoRows) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app tap Fixed "
               "Position\nsettings-app tap "
               "Position");
    std::vector<Ref<UIView>> rows =
        shownViews([](const Ref<UIView>& view) { return bool(cast<PSTableCell>(view)); });
    ASSERT_EQ(rows.size(), 3u);
    // A separator is known by its shape and place: half a point high, more than 100 wide, and not
    // directly inside a cell.
    std::vector<Ref<UIView>> lines = shownViews([](const Ref<UIView>& view) {
        return view->frame().size.height == 0.5 && view->frame().size.width > 100 && view->superview() &&
               cast<PSTableCell>(view->superview()) == nullptr && !cast<UIWindow>(view);
    });
    ASSERT_EQ(lines.size(), 2u);
    // Three rows give two lines: line i has to touch the bottom of row i and the top of row i + 1.
    for (std::size_t i = 0; i < 2; ++i) {
        const CGFloat y = CGRectGetMidY(lines[i]->frame());
        EXPECT_NEAR(y, CGRectGetMaxY(rows[i]->frame()), 0.5) << i;
        EXPECT_NEAR(y, rows[i + 1]->frame().origin.y, 0.5) << i;
        // Drawn over the cells, not hidden under the lower row's white.
        const auto& siblings = lines[i]->superview()->subviews();
        // Later subviews are drawn over earlier ones, so a line's position in the list must come
        // after the lower row's.
        const auto at = [&](const Ref<UIView>& view) {
            return std::find(siblings.begin(), siblings.end(), view);
        };
        EXPECT_GT(at(lines[i]), at(rows[i + 1])) << i;
    }
}

TEST(SettingsChrome, AListWithoutAGroupStartsAGapUnderTheBar) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app tap Single Apps");
    std::vector<Ref<UIView>> rows =
        shownViews([](const Ref<UIView>& view) { return bool(cast<PSTableCell>(view)); });
    ASSERT_FALSE(rows.empty());
    // The first cell may start no higher than 94 points, 30 below the bar's bottom edge at 64.
    EXPECT_GE(rows.front()->frame().origin.y, 64 + 30);
}

// The share button's image takes the bar's tint, as UIKit draws bar images.
TEST(SettingsChrome, TheBarButtonImageIsTinted) {
    SimulatedDevice device;
    device.run("settings-app open");
    std::vector<Ref<UIView>> images = shownViews([](const Ref<UIView>& view) {
        Ref<UIImageView> image = cast<UIImageView>(view);
        // Found by part of its file name; a second share button on screen would make the count
        // two.
        return image && image->image() && image->image()->fileName().find("happy") != std::string::npos;
    });
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(cast<UIImageView>(images[0])->image()->renderingMode(), UIImageRenderingModeAlwaysTemplate);
}

} // namespace
