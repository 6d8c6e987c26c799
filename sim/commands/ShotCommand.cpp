#include "host/render/PngWriter.h"
#include "sim/CommandRegistry.h"
#include "sim/ScenarioDevice.h"
#include "sim/commands/CommandGroups.h"

namespace {

long shotScale(const CommandArguments& args) {
    const long scale = args.size() > 1 ? parseInteger(args[1], "SCALE") : 1;
    if (scale != 1 && scale != 2)
        throw ScenarioError("SCALE must be 1 or 2, not " + args[1]);
    return scale;
}

} // namespace

// `shot FILE [SCALE]`: the screen as the device shows it, every window by level (SpringBoard's over the app
// in front), written as a PNG file on the host at 1 or 2 pixels per point. Before boot the screen is black.
void addShotCommand(CommandRegistry& registry) {
    registry.add({.name = "shot",
                  .usage = "FILE [SCALE]",
                  .help = "draw the screen into a PNG file on the host, at 1 or 2 pixels per point",
                  .minArguments = 1,
                  .maxArguments = 2,
                  .phase = CommandPhase::Any,
                  .route = CommandRoute::Supervisor,
                  .runOnDevice =
                      [](ScenarioDevice& device, const CommandArguments& args) {
                          const Surface surface = device.frame(double(shotScale(args)));
                          if (ErrorOr<void> written = writePNG(surface.get(), device.files().output(args[0]));
                              !written)
                              throw ScenarioError(written.error());
                      },
                  .check = [](const CommandArguments& args) { shotScale(args); }});
}
