#include "tests/support/SimulatedDevice.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class PulseTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.run(R"(settings {"enable": true, "glow": true, "tint": "blue"}
boot
wait 1)");
    }

    // The status item's view, as the status bar shows it.
    json itemView() {
        json statusBar = device.dump("statusbar");
        json found;
        std::function<void(const json&)> walk = [&](const json& view) {
            if (view.contains("item") &&
                view["item"]["indicatorName"].get<std::string>().starts_with("Trivela"))
                found = view;
            for (const json& subview : view["subviews"])
                walk(subview);
        };
        walk(statusBar["window"]);
        return found;
    }

    long pulsingLines() {
        json log = device.dump("log");
        return std::count(log.begin(), log.end(), "<Trivela> Pulsing!");
    }

    SimulatedDevice device;
};

} // namespace

TEST_F(PulseTest, ABadgeStartsOneGlowInTheTintThatFadesOutAndIn) {
    device.run("badge com.apple.mobilecal 3\nbadge com.apple.MobileSMS 4");
    EXPECT_EQ(pulsingLines(), 1) << "a running pulse is not started again";
    json view = itemView();
    ASSERT_FALSE(view.is_null());
    EXPECT_EQ(view["layer"]["shadowOpacity"], 1);
    EXPECT_EQ(view["layer"]["shadowRadius"], 13);
    EXPECT_EQ(view["layer"]["shadowColor"], json({0, 0, 1, 1}));

    device.run("wait 0.35");
    double faded = itemView()["alpha"];
    EXPECT_NEAR(faded, 1 - 4 * 0.05, 0.011) << "two reversals at 1, then 0.05 every 0.07 s";
    device.run("wait 1.4");
    EXPECT_LT(itemView()["alpha"].get<double>(), faded);
    device.run("wait 1.4");
    EXPECT_GT(itemView()["alpha"].get<double>(), 0.1) << "it turns back at 0.1";
}

TEST_F(PulseTest, RunningAppsModeEndsTheGlowAndRestoresTheItem) {
    device.run("badge com.apple.mobilecal 3\nwait 0.5");
    ASSERT_LT(itemView()["alpha"].get<double>(), 1);
    device.run(R"(settings {"badge": true}
wait 1)");
    json view = itemView();
    EXPECT_EQ(view["alpha"], 1);
    EXPECT_EQ(view["layer"]["shadowOpacity"], 0);
    device.run("wait 1");
    EXPECT_EQ(itemView()["alpha"], 1) << "the timer made its last tick without touching the view";
}

TEST_F(PulseTest, HiddenForGoodNeverGlows) {
    device.run(R"(settings {"hide": true}
badge com.apple.mobilecal 3)");
    EXPECT_EQ(pulsingLines(), 0);
}
