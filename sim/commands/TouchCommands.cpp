#include "host/foundation/RunLoop.h"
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

CGPoint unboundedPoint(const CommandArguments& args, std::size_t first) {
    return CGPointMake(parseNumber(args[first], "X"), parseNumber(args[first + 1], "Y"));
}

// Points on the device's screen, portrait, origin top left: a touch beside it would reach nothing.
CGPoint point(const Simulator& sim, const CommandArguments& args, std::size_t first) {
    const CGPoint at = unboundedPoint(args, first);
    const double x = at.x, y = at.y;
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

// A touch begins on the screen; it may then slide off its edge, as a finger does and as the live page's
// pointer does when it leaves the picture.
void touchPhase(const Simulator& sim, const CommandArguments& args) {
    UIEventDispatcher& dispatcher = UIEventDispatcher::shared();
    const std::string& phase = args[0];
    if (phase == "cancel") {
        if (args.size() != 1)
            throw ScenarioError("usage: touch cancel");
        dispatcher.touchCancel();
        return;
    }
    if (args.size() != 3)
        throw ScenarioError("usage: touch down|move|up X Y, or touch cancel");
    const CGPoint at = phase == "down" ? point(sim, args, 1) : unboundedPoint(args, 1);
    if (phase == "down")
        dispatcher.touchDown(at);
    else if (phase == "move")
        dispatcher.touchMove(at);
    else if (phase == "up")
        dispatcher.touchUp(at);
    else
        throw ScenarioError("touch takes down, move, up or cancel, not \"" + phase + "\"");
    RunLoop::main().runPending();
}

} // namespace

// Touches in screen points, on the virtual clock: `tap X Y` goes down and up at once; `press X Y SECONDS`
// holds the touch; `drag X1 Y1 X2 Y2 SECONDS [STEPS]` moves it in STEPS even steps (10 by default).
// `touch down|move|up X Y` is one phase of a touch, as a finger on the live page makes them, with the
// time between phases passing as it passes there.
TRIVELA_SIM_COMMANDS(Touch) {
    registry.add({"touch", "down|move|up X Y | cancel",
                  "one phase of a touch, as a finger on the live page makes them", 1, 3,
                  CommandPhase::AfterBoot, false,
                  [](Simulator& sim, const CommandArguments& args) { touchPhase(sim, args); }});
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
