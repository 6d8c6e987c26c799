/*
 * Answers the supervisor's requests one at a time inside a device process. serve reads a message,
 * handle turns its header into a Request and picks the operation, and the Answer goes back, with
 * the pixels behind it when they are not in the shared frame. The simulator, the run loop and the
 * respring flag live on between requests, so a request acts on what earlier ones left. Answers
 * that go through answered carry the process's state after the work; frame answers and those built
 * by failure carry none.
 */
#include "sim/supervisor/DeviceProcessServer.h"

#include "host/foundation/RunLoop.h"
#include "host/foundation/SystemCommand.h"
#include "host/foundation/SystemLog.h"
#include "host/render/Renderer.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBWorkspace.h"
#include "host/uikit/UITouch.h"
#include "host/uikit/UIWindow.h"
#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"
#include "sim/settingsapp/SettingsAppEngine.h"
#include "sim/supervisor/ChildChannel.h"
#include "sim/supervisor/DeviceProtocol.h"
#include "sim/supervisor/LentFrames.h"
#include "sim/supervisor/RespringRequest.h"
#include "sim/supervisor/SharedFrame.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

using nlohmann::json;
using namespace deviceProtocol;

// These numbers must match the ones at which ChildProcess places the channel and the shared frame
// before exec.
constexpr int supervisorFd = 3;
constexpr int sharedFrameFd = 4;

class DeviceProcessServer {
public:
    explicit DeviceProcessServer(const std::filesystem::path& root)
        : m_simulator(root, m_out), m_runner(m_simulator),
          m_sharedFrame(SharedFrame::adopt(FileDescriptor(sharedFrameFd))) {
        // "killall SpringBoard" on the device asks the supervisor, which owns the processes.
        host::setRespringHandler([] { respringRequest::raise(); });
    }

    int serve() {
        ChildChannel channel{FileDescriptor(supervisorFd)};
        // The supervisor counts the answers it is owed and matches them to requests by order
        // alone, so a request must yield one answer even when it fails.
        while (std::optional<ChildChannel::Message> request = channel.receive()) {
            std::string payload;
            const Answer answer = handle(request->header, payload);
            if (!channel.send(answer, payload))
                break;
        }
        return 0;
    }

private:
    Answer handle(const json& header, std::string& payload) {
        Request request;
        try {
            request = header.get<Request>();
        } catch (const json::exception& error) {
            return failure(std::string("bad request: ") + error.what());
        }
        switch (request.op) {
        case Op::Line:
            return runLine(request.text);
        case Op::Advance:
            return advance(request);
        case Op::Frame:
            return frame(request, payload);
        case Op::Hit:
            return hit(request);
        case Op::Log:
            SystemLog::shared().log(request.text);
            return answered();
        case Op::AppEnded:
            return appEnded(request.text);
        case Op::Unknown:
            break;
        }
        return failure("unknown request \"" + header.value("op", json()).dump() + "\"");
    }

    // What the supervisor acts on: the app in front, the Settings app open, SpringBoard booted.
    ProcessState shownState() {
        ProcessState state;
        state.booted = m_simulator.booted();
        if (state.booted) { // only SpringBoard boots; the Settings app opens
            if (Ref<SBApplication> front = SBWorkspace::shared().frontApplication())
                state.front = front->bundleIdentifier();
        }
        state.appOpen = SettingsAppEngine::current().isOpen();
        return state;
    }

    ProcessState state() {
        ProcessState state = shownState();
        state.now = RunLoop::main().now();
        std::optional<double> next = RunLoop::main().nextEventTime();
        if (next && std::isfinite(*next))
            state.next = next;
        // shownState leaves this flag alone, so that runUntilChange can call it after each event
        // without losing a respring. One raised during a frame waits for the next answer that
        // carries a state.
        state.respring = respringRequest::take();
        return state;
    }

    Answer answered(Answer answer = {}) {
        answer.state = state();
        return answer;
    }

    Answer runLine(const std::string& line) {
        Answer answer;
        try {
            m_runner.runLine(line, ScenarioRunner::Phase::Unchecked);
        } catch (const std::exception& failure) {
            answer.ok = false;
            answer.error = failure.what();
        }
        // Output written before an exception is still sent with the error, and the stream is
        // emptied so that the next line's answer does not repeat it.
        answer.output = m_out.str();
        m_out.str("");
        return answered(std::move(answer));
    }

    Answer advance(const Request& request) {
        // With an infinite time, runUntilChange could go on for as long as new events are
        // scheduled.
        if (!std::isfinite(request.to))
            return failure("a time must be a finite number");
        if (request.untilChange)
            runUntilChange(request.to);
        else
            RunLoop::main().runUntil(request.to);
        return answered();
    }

    // Event by event, stopping after one that changed what the supervisor acts on, so that it acts at
    // the moment the change happened.
    void runUntilChange(double time) {
        RunLoop& loop = RunLoop::main();
        // With events at 1.0, 1.5 and 3.0 and a time of 2.0, an app coming to the front at 1.5
        // ends the run there. With no change, the loop ends because 3.0 is past the time, and the
        // last runUntil brings the clock to 2.0. A respring already raised on entry does not count
        // as a change.
        const ProcessState before = shownState();
        const bool respringBefore = respringRequest::raised();
        for (std::optional<double> next = loop.nextEventTime(); next && *next <= time;
             next = loop.nextEventTime()) {
            loop.runUntil(*next);
            const ProcessState after = shownState();
            if (after.front != before.front || after.booted != before.booted ||
                after.appOpen != before.appOpen || respringRequest::raised() != respringBefore)
                return;
        }
        loop.runUntil(time);
    }

    Answer frame(const Request& request, std::string& payload) {
        if (request.scale != 1 && request.scale != 2)
            return failure("a frame's scale is 1 or 2");
        Renderer renderer(request.scale);
        // A window level rules out the direct path, which draws the whole screen. When that path
        // gives nothing, the frame is drawn into a surface of its own, then copied to the shared
        // part if it fits there, else sent as payload.
        if (!request.above && !request.below)
            if (std::optional<Answer> answer = screenIntoSharedFrame(renderer, request))
                return *answer;
        Surface surface = request.above   ? renderer.renderWindowsAbove(*request.above)
                          : request.below ? renderer.renderWindowsBelow(*request.below)
                                          : renderer.renderScreen();
        cairo_surface_flush(surface.get());
        Answer answer;
        answer.width = cairo_image_surface_get_width(surface.get());
        answer.height = cairo_image_surface_get_height(surface.get());
        answer.stride = cairo_image_surface_get_stride(surface.get());
        const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
        const std::size_t bytes = std::size_t(answer.stride) * std::size_t(answer.height);
        if (!pixels)
            return answer;
        if (unsigned char* part = partOfSharedFrame(request, bytes)) {
            std::memcpy(part, pixels, bytes);
            answer.shared = true;
        } else {
            payload.assign(reinterpret_cast<const char*>(pixels), bytes);
        }
        return answer;
    }

    // Where in the shared frame the request lets a frame of `bytes` go: nothing when there is no shared
    // frame, the part does not lie within it or the frame does not fit the part.
    unsigned char* partOfSharedFrame(const Request& request, std::size_t bytes) {
        // The offset is checked first because the sizes are unsigned: past the capacity, the
        // subtraction would wrap round to a huge number. With a capacity of 100, an offset of 64
        // and a room of 40, the room exceeds the 36 left and the part is refused.
        if (!m_sharedFrame || request.offset > SharedFrame::capacity ||
            request.room > SharedFrame::capacity - request.offset || bytes > request.room ||
            request.offset % LentFrames::alignment != 0)
            return nullptr;
        return m_sharedFrame->writableData() + request.offset;
    }

    // The whole screen is drawn straight into the shared frame, saving a copy of every pixel. Nothing when
    // the frame does not fit the part the request names.
    std::optional<Answer> screenIntoSharedFrame(const Renderer& renderer, const Request& request) {
        const auto [width, height] = renderer.screenPixels();
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
        // Cairo answers -1 for a width it cannot handle, which would turn into a huge size in the
        // cast below. A screen of 750 by 1334 pixels at 4 bytes each has a stride of 3000 and
        // takes 4002000 bytes.
        if (width <= 0 || height <= 0 || stride <= 0)
            return std::nullopt;
        unsigned char* part = partOfSharedFrame(request, std::size_t(stride) * std::size_t(height));
        if (!part)
            return std::nullopt;
        // The surface only borrows the shared memory, so the pixels stay there after it is
        // destroyed. If the drawing fails, frame falls back to a surface of its own.
        Surface target = adoptSurface(
            cairo_image_surface_create_for_data(part, CAIRO_FORMAT_ARGB32, width, height, stride));
        if (!renderer.renderScreenInto(target.get()))
            return std::nullopt;
        // Cairo may hold drawing back until a flush, and the supervisor can read this memory once
        // it has the answer.
        cairo_surface_flush(target.get());
        Answer answer;
        answer.width = width;
        answer.height = height;
        answer.stride = stride;
        answer.shared = true;
        return answer;
    }

    Answer hit(const Request& request) {
        const CGPoint point = CGPointMake(request.x, request.y);
        const double above = request.above.value_or(0);
        Answer answer;
        if (m_simulator.booted()) {
            Ref<UIEvent> event = UIEvent::withTouches({}, RunLoop::main().now());
            for (const Ref<UIWindow>& window : UIWindow::windowsByLevel()) {
                // The limit is strict: with `above` at 0, the default here, a window at level 0 is
                // skipped.
                if (window->windowLevel() <= above)
                    continue;
                CGPoint inWindow = window->convertPointFromScreen(point);
                if (send<Ref<UIView>>(id(window), "hitTest:withEvent:", inWindow, event))
                    answer.hit = true;
            }
        }
        return answered(std::move(answer));
    }

    // An app's process ended outside SpringBoard (it crashed): SpringBoard sees its process end, as when it
    // ends one itself, and the home screen comes to the front if the app was there.
    Answer appEnded(const std::string& bundle) {
        if (m_simulator.booted()) {
            Ref<SBApplication> app =
                SBApplicationController::sharedInstance()->applicationWithBundleIdentifier(bundle);
            send<void>(send<id>(id(app), "_process"), "_queue_processDidExit");
        }
        return answered();
    }

    // Members are built in the order declared: the simulator needs the stream, and the runner
    // needs the simulator.
    std::ostringstream m_out;
    Simulator m_simulator;
    ScenarioRunner m_runner;
    std::optional<SharedFrame> m_sharedFrame;
};

} // namespace

int serveDeviceProcess(const std::filesystem::path& root) {
    return DeviceProcessServer(root).serve();
}
