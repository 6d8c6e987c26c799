#include "host/foundation/RunLoop.h"
#include "host/uikit/UIEventDispatcher.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"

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

int dragSteps(const CommandArguments& args) {
    const long steps = args.size() > 5 ? parseInteger(args[5], "STEPS") : 10;
    if (steps < 1 || steps > 10000)
        throw ScenarioError("STEPS must be between 1 and 10000, not " + args[5]);
    return int(steps);
}

double seconds(const std::string& text) {
    double value = parseNumber(text, "SECONDS");
    if (value < 0 || value > 3600)
        throw ScenarioError("SECONDS must be between 0 and 3600, not " + text);
    return value;
}

std::pair<double, double> rawPoint(const CommandArguments& args, std::size_t first) {
    return {parseNumber(args[first], "X"), parseNumber(args[first + 1], "Y")};
}

// `touch` with its phase word and the number of arguments that phase takes.
TouchSpan touchSpan(const CommandArguments& args) {
    const std::string& phase = args[0];
    if (phase == "cancel") {
        if (args.size() != 1)
            throw ScenarioError("usage: touch cancel");
        return {std::nullopt, true};
    }
    if (phase != "down" && phase != "move" && phase != "up")
        throw ScenarioError("touch takes down, move, up or cancel, not \"" + phase + "\"");
    if (args.size() != 3)
        throw ScenarioError("usage: touch down|move|up X Y, or touch cancel");
    const std::pair<double, double> at = rawPoint(args, 1);
    return {phase == "down" ? std::optional(at) : std::nullopt, phase == "up"};
}

// A touch begins on the screen; it may then slide off its edge, as a finger does and as the live page's
// pointer does when it leaves the picture.
void touchPhase(const Simulator& sim, const CommandArguments& args) {
    UIEventDispatcher& dispatcher = UIEventDispatcher::shared();
    const std::string& phase = args[0]; // read by touchSpan
    if (phase == "cancel")
        dispatcher.touchCancel();
    else if (phase == "down")
        dispatcher.touchDown(point(sim, args, 1));
    else if (phase == "move")
        dispatcher.touchMove(unboundedPoint(args, 1));
    else
        dispatcher.touchUp(unboundedPoint(args, 1));
    RunLoop::main().runPending();
}

// A whole touch from its first point: a tap, a press, a drag.
TouchSpan wholeTouch(const CommandArguments& args) {
    return {rawPoint(args, 0), true};
}

} // namespace

// Touches in screen points, on the virtual clock: `tap X Y` goes down and up at once; `press X Y SECONDS`
// holds the touch; `drag X1 Y1 X2 Y2 SECONDS [STEPS]` moves it in STEPS even steps (10 by default).
// `touch down|move|up X Y` is one phase of a touch, as a finger on the live page makes them, with the
// time between phases passing as it passes there. Each goes to the process whose screen is under it.
void addTouchCommands(CommandRegistry& registry) {
    registry.add({.name = "touch",
                  .usage = "down|move|up X Y | cancel",
                  .help = "one phase of a touch, as a finger on the live page makes them",
                  .minArguments = 1,
                  .maxArguments = 3,
                  .phase = CommandPhase::AfterBoot,
                  .route = CommandRoute::Screen,
                  .run = [](Simulator& sim, const CommandArguments& args) { touchPhase(sim, args); },
                  .touch = &touchSpan});
    registry.add(
        {.name = "tap",
         .usage = "X Y",
         .help = "touch down and up at a point at once",
         .minArguments = 2,
         .maxArguments = 2,
         .phase = CommandPhase::AfterBoot,
         .route = CommandRoute::Screen,
         .run = [](Simulator& sim,
                   const CommandArguments& args) { UIEventDispatcher::shared().tap(point(sim, args, 0)); },
         .touch = &wholeTouch});
    registry.add({.name = "press",
                  .usage = "X Y SECONDS",
                  .help = "hold a touch at a point",
                  .minArguments = 3,
                  .maxArguments = 3,
                  .phase = CommandPhase::AfterBoot,
                  .route = CommandRoute::Screen,
                  .run =
                      [](Simulator& sim, const CommandArguments& args) {
                          UIEventDispatcher::shared().press(point(sim, args, 0), seconds(args[2]));
                      },
                  .check = [](const CommandArguments& args) { seconds(args[2]); },
                  .touch = &wholeTouch});
    registry.add({.name = "drag",
                  .usage = "X1 Y1 X2 Y2 SECONDS [STEPS]",
                  .help = "move a touch from one point to another in even steps (10 by default)",
                  .minArguments = 5,
                  .maxArguments = 6,
                  .phase = CommandPhase::AfterBoot,
                  .route = CommandRoute::Screen,
                  .run =
                      [](Simulator& sim, const CommandArguments& args) {
                          UIEventDispatcher::shared().drag(point(sim, args, 0), point(sim, args, 2),
                                                           seconds(args[4]), dragSteps(args));
                      },
                  .check =
                      [](const CommandArguments& args) {
                          rawPoint(args, 2);
                          seconds(args[4]);
                          dragSteps(args);
                      },
                  .touch = &wholeTouch});
}
