#include "host/render/PngWriter.h"
#include "host/render/Renderer.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"

// `shot FILE [SCALE]`: the screen as the device shows it, every window by level, written as a PNG file on
// the host at 1 or 2 pixels per point. Before boot the screen is black.
TRIVELA_SIM_COMMANDS(Shot) {
    registry.add({"shot", "FILE [SCALE]",
                  "draw the screen into a PNG file on the host, at 1 or 2 pixels per point", 1, 2,
                  CommandPhase::Any, false, [](Simulator&, const CommandArguments& args) {
                      const long scale = args.size() > 1 ? parseInteger(args[1], "SCALE") : 1;
                      if (scale != 1 && scale != 2)
                          throw ScenarioError("SCALE must be 1 or 2, not " + args[1]);
                      const Surface surface = Renderer(CGFloat(scale)).renderScreen();
                      if (const std::string error = writePNG(surface.get(), args[0]); !error.empty())
                          throw ScenarioError(error);
                  }});
}
