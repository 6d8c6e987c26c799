/*
 * Drives a simulated device by script and reads the extension's `isShow` to learn whether a tap on
 * the status item opened the panel, also after the item was hidden and brought back.
 */
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace {

bool panelShown(SimulatedDevice& device) {
    return device.extension().at("isShow").get<bool>();
}

} // namespace

TEST(StatusItemTap, ATapOnTheItemOpensThePanelAlsoFromAViewTheStatusBarMadeAnew) {
    SimulatedDevice device;
    device.run(R"(settings {"enable": true}
boot
wait 1)");
    EXPECT_FALSE(panelShown(device));
    device.run("tap-item\nwait 1");
    EXPECT_TRUE(panelShown(device));

    SimulatedDevice again;
    // Each wait lets a settings change be applied, so the item goes and returns before the tap.
    again.run(R"(settings {"enable": true}
boot
settings {"enable": false}
wait 1
settings {"enable": true}
wait 1
tap-item
wait 1)");
    EXPECT_TRUE(panelShown(again)) << "the item's view was made again when the item came back";
}

TEST(StatusItemTap, TappingAnItemThatIsNotShownIsAScenarioError) {
    SimulatedDevice device;
    device.run("boot");
    EXPECT_EQ(device.status("tap-item"), 2);
}
