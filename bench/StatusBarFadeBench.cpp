#include "host/coregraphics/CGImage.h"
#include "host/foundation/RunLoop.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UIImage.h"
#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <benchmark/benchmark.h>
#include <sstream>

namespace {

// One tick of the open panel's 0.1-second timer in its common case: nothing has moved, so it only dims
// the other status items again and reads the status icon's frame and one-handed mode.
void BM_AlphaStatusBarTick(benchmark::State& state) {
    std::ostringstream out;
    Simulator simulator(std::nullopt, out);
    ScenarioRunner runner(simulator);
    std::istringstream script("settings {\"enable\": true}\nboot\nwait 1\ntap-item\nwait 1\n");
    if (runner.run(script, "bench") != 0) {
        state.SkipWithError("the device did not boot");
        return;
    }
    id springBoard = UIApplication::sharedApplication();
    for (auto _ : state)
        send<void>(springBoard, "alphaStatusBar:", id());
}
BENCHMARK(BM_AlphaStatusBarTick);

// A full-screen snapshot drawn into a switcher-sized card: the area shrink reads every pixel once.
void BM_DrawSnapshotSmall(benchmark::State& state) {
    const std::size_t width = 1536, height = 2048;
    Ref<UIImage> snapshot = UIImage::imageWithCGImage(
        CGImage::make(width, height, CGImage::Layout::RGBA, CGImage::Bytes(width * height * 4, 200)));
    for (auto _ : state) {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(192, 256), NO, 1);
        snapshot->drawInRect(CGRectMake(0, 0, 192, 256));
        UIGraphicsEndImageContext();
    }
}
BENCHMARK(BM_DrawSnapshotSmall)->Unit(benchmark::kMillisecond);

} // namespace
