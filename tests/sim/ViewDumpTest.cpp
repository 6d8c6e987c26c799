/*
 * Builds small view trees by hand, turns them into JSON with viewToJson and compares single fields
 * of the result. The tests go from the fields common to views, through those of labels, scroll
 * views and animated layers, to fields registered from outside with addViewDumpFields. No device
 * is booted; where time matters, the test runs the main RunLoop itself.
 */
#include "sim/dump/ViewDump.h"

#include "host/foundation/RunLoop.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "host/uikit/UIWindow.h"
#include "tweak/ExtensionInterface.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

TEST(ViewDump, AViewCarriesItsCommonFieldsAndItsSubviewsInOrder) {
    Ref<UIWindow> window = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    window->setWindowLevel(overlayWindowLevel);
    window->setBackgroundColor(UIColor::clearColor());
    Ref<UIView> dismiss = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    dismiss->setTag(-1);
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(window, "dismisTrivelaUI");
    dismiss->addGestureRecognizer(tap);
    Ref<UIView> backdrop = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 10, 20));
    backdrop->setTag(21);
    backdrop->setAlpha(0);
    // The backdrop was made after `dismiss` but is added before it, so index 0 below proves that
    // the dump follows the order of adding, not of creation.
    window->addSubview(backdrop);
    window->addSubview(dismiss);

    ordered_json json = viewToJson(window.get());
    EXPECT_EQ(json["class"], "UIWindow");
    EXPECT_EQ(json["windowLevel"], overlayWindowLevel);
    // Nothing above shows the window, so it is still hidden when it is dumped.
    EXPECT_EQ(json["hidden"], true);
    EXPECT_EQ(json["backgroundColor"], ordered_json::array({0, 0, 0, 0}));
    ASSERT_EQ(json["subviews"].size(), 2u);
    const ordered_json& first = json["subviews"][0];
    EXPECT_EQ(first["tag"], 21);
    EXPECT_EQ(first["frame"], ordered_json::array({0, 0, 10, 20}));
    EXPECT_EQ(first["alpha"], 0);
    // A view without a colour gives null, which keeps it apart from clearColor, written above as
    // four zeros.
    EXPECT_EQ(first["backgroundColor"], nullptr);
    // Fields that do not apply are left out altogether, not written as null or as an empty array.
    EXPECT_FALSE(first.contains("gestures"));
    EXPECT_FALSE(first.contains("windowLevel"));
    const ordered_json& second = json["subviews"][1];
    EXPECT_EQ(second["gestures"],
              ordered_json::parse(R"([{"class":"UITapGestureRecognizer","action":"dismisTrivelaUI"}])"));
}

TEST(ViewDump, KindsOfViewAddTheirFields) {
    Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectMake(0, 0, 100, 20));
    label->setText("Ciao");
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 20));
    label->setTransform(CGAffineTransformMakeScale(2, 1));
    ordered_json json = viewToJson(label.get());
    EXPECT_EQ(json["text"], "Ciao");
    EXPECT_EQ(json["font"], ordered_json::parse(R"(["HelveticaNeue-Light", 20])"));
    EXPECT_EQ(json["textColor"], ordered_json::array({0, 0, 0, 1}));
    // The six numbers are a, b, c, d, tx and ty: a scale of (2, 1) puts 2 in a and 1 in d and
    // leaves the rest zero.
    EXPECT_EQ(json["transform"], ordered_json::array({2, 0, 0, 1, 0, 0}));
    // As in UIKit, a label starts with user interaction off, and nothing here turns it on.
    EXPECT_EQ(json["userInteractionEnabled"], false);

    Ref<UIScrollView> scroll = alloc<UIScrollView>()->initWithFrame(CGRectMake(0, 0, 300, 100));
    // Content 900 wide in a frame 300 wide makes three pages, and the offset of 300 set below is
    // the start of the second.
    scroll->setContentSize(CGSizeMake(900, 100));
    scroll->setPagingEnabled(YES);
    scroll->setContentOffset(CGPointMake(300, 0));
    json = viewToJson(scroll.get());
    EXPECT_EQ(json["contentSize"], ordered_json::array({900, 100}));
    EXPECT_EQ(json["contentOffset"], ordered_json::array({300, 0}));
    EXPECT_EQ(json["pagingEnabled"], true);
    EXPECT_EQ(json["scrollEnabled"], true);
    EXPECT_EQ(json["frame"], ordered_json::array({0, 0, 300, 100}))
        << "the frame does not move with the offset";
}

TEST(ViewDump, LayerAnimationsShowTheirKeyPathsAndElapsedTime) {
    Ref<UIView> view = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 10, 10));
    view->layer()->setName("com.apple.mobilemail");
    // The fade is made by the animation block, not added by hand: the view's alpha goes from its
    // initial 1 to 0.5, and the layer lists it under "opacity". The spin below is listed under the
    // key it is added with, "hand", not under its key path.
    UIView::animateWithDurationAnimations(0.4, [&] { view->setAlpha(0.5); });
    Ref<CABasicAnimation> spin = CABasicAnimation::withKeyPath("transform.rotation.z");
    spin->setFromValue(CGFloat(0));
    spin->setToValue(CGFloat(6.28));
    spin->setDuration(60);
    spin->setRepeatCount(HUGE_VALF);
    view->layer()->addAnimationForKey(spin, "hand");
    // Both animations are still running at the dump: 0.1 s is a quarter of the fade, and the spin
    // repeats without end.
    RunLoop::main().runFor(0.1);

    ordered_json layer = viewToJson(view.get())["layer"];
    EXPECT_EQ(layer["name"], "com.apple.mobilemail");
    const ordered_json& fade = layer["animations"]["opacity"];
    EXPECT_EQ(fade["keyPath"], "opacity");
    EXPECT_EQ(fade["from"], 1);
    EXPECT_EQ(fade["to"], 0.5);
    EXPECT_EQ(fade["duration"], 0.4);
    EXPECT_NEAR(fade["elapsed"].get<double>(), 0.1, 1e-9);
    EXPECT_EQ(layer["animations"]["hand"]["keyPath"], "transform.rotation.z");
    // JSON has no infinity, and nlohmann writes one as null only when it makes text. The layer is
    // therefore dumped and parsed again before the count is read.
    EXPECT_EQ(ordered_json::parse(layer.dump())["animations"]["hand"]["repeatCount"], nullptr)
        << "an endless count is written as null";
}

TEST(ViewDump, OtherFrameworksAddFieldsToTheirClasses) {
    // The function is registered under a class name and gets the JSON of a view of that class to
    // add to. The plain UIView below must come out without "item".
    addViewDumpFields("UILabel", [](UIView&, ordered_json& json) {
        json["item"] = {{"indicatorName", "Trivela"}};
    });
    Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectZero);
    Ref<UIView> plain = alloc<UIView>()->initWithFrame(CGRectZero);
    EXPECT_EQ(viewToJson(label.get())["item"]["indicatorName"], "Trivela");
    EXPECT_FALSE(viewToJson(plain.get()).contains("item"));
}
