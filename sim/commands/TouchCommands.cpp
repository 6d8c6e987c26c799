#include "host/uikit/UIEventDispatcher.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"

#include <sstream>

namespace {

std::string pointText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Points on the device's screen, portrait, origin top left: a touch beside it would reach nothing.
CGPoint point(const Simulator& sim, const CommandArguments& args, std::size_t first) {
    double x = parseNumber(args[first], "X"), y = parseNumber(args[first + 1], "Y");
    const DeviceProfile& screen = sim.profile();
    if (x < 0 || y < 0 || x >= screen.screenWidth || y >= screen.screenHeight)
        throw ScenarioError("the point " + pointText(x) + " " + pointText(y) + " is outside the screen of " +
                            pointText(screen.screenWidth) + " by " + pointText(screen.screenHeight) +
                            " points (portrait, origin top left)");
    return CGPointMake(x, y);
}

double seconds(const std::string& text) {
    double value = parseNumber(text, "SECONDS");
    if (value < 0 || value > 3600)
        throw ScenarioError("SECONDS must be between 0 and 3600, not " + text);
    return value;
}

} // namespace

// Touches in screen points, on the virtual clock: `tap X Y` goes down and up at once; `press X Y SECONDS`
// holds the touch; `drag X1 Y1 X2 Y2 SECONDS [STEPS]` moves it in STEPS even steps (10 by default).
TRIVELA_SIM_COMMANDS(Touch) {
    registry.add({"tap", "X Y", "touch down and up at a point at once", 2, 2, CommandPhase::AfterBoot, false,
                  [](Simulator& sim, const CommandArguments& args) {
                      UIEventDispatcher::shared().tap(point(sim, args, 0));
                  }});
    registry.add({"press", "X Y SECONDS", "hold a touch at a point", 3, 3, CommandPhase::AfterBoot, false,
                  [](Simulator& sim, const CommandArguments& args) {
                      UIEventDispatcher::shared().press(point(sim, args, 0), seconds(args[2]));
                  }});
    registry.add({"drag", "X1 Y1 X2 Y2 SECONDS [STEPS]",
                  "move a touch from one point to another in even steps (10 by default)", 5, 6,
                  CommandPhase::AfterBoot, false, [](Simulator& sim, const CommandArguments& args) {
                      long steps = args.size() > 5 ? parseInteger(args[5], "STEPS") : 10;
                      if (steps < 1 || steps > 10000)
                          throw ScenarioError("STEPS must be between 1 and 10000, not " + args[5]);
                      UIEventDispatcher::shared().drag(point(sim, args, 0), point(sim, args, 2),
                                                       seconds(args[4]), int(steps));
                  }});
}
