#include "sim/supervisor/DeviceProcessServer.h"

#include "host/foundation/RunLoop.h"
#include "host/foundation/SystemCommand.h"
#include "host/render/Renderer.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBWorkspace.h"
#include "host/uikit/UITouch.h"
#include "host/uikit/UIWindow.h"
#include "sim/CommandRegistry.h"
#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"
#include "sim/supervisor/ChildChannel.h"
#include "sim/supervisor/RespringRequest.h"

#include <cmath>
#include <sstream>

namespace {

using nlohmann::json;

constexpr int supervisorFd = 3;

class DeviceProcessServer {
public:
    explicit DeviceProcessServer(const std::filesystem::path& root)
        : m_simulator(root, m_out), m_runner(m_simulator) {
        // "killall SpringBoard" on the device asks the supervisor, which owns the processes.
        host::setRespringHandler([] { respringRequest::raise(); });
    }

    int serve() {
        ChildChannel channel(supervisorFd);
        while (std::optional<ChildChannel::Message> request = channel.receive()) {
            std::string payload;
            json answer = handle(request->header, payload);
            if (!channel.send(answer, payload))
                break;
        }
        return 0;
    }

private:
    json handle(const json& request, std::string& payload) {
        const std::string op = request.value("op", "");
        try {
            if (op == "line")
                return runLine(request.at("text").get<std::string>(), request.value("anyPhase", false));
            if (op == "advance")
                return advance(request.at("to").get<double>());
            if (op == "frame")
                return frame(request, payload);
            if (op == "hit")
                return hit(request);
        } catch (const json::exception& error) {
            return {{"ok", false}, {"error", std::string("bad request: ") + error.what()}};
        }
        return {{"ok", false}, {"error", "unknown request \"" + op + "\""}};
    }

    json state() {
        json answer = {{"ok", true}, {"now", RunLoop::main().now()}};
        std::optional<double> next = RunLoop::main().nextEventTime();
        answer["next"] = next && std::isfinite(*next) ? json(*next) : json(nullptr);
        answer["front"] = nullptr;
        if (m_simulator.booted()) { // only SpringBoard boots; the Settings app opens
            if (Ref<SBApplication> front = SBWorkspace::shared().frontApplication())
                answer["front"] = front->bundleIdentifier();
        }
        answer["respring"] = respringRequest::take();
        return answer;
    }

    json runLine(const std::string& line, bool anyPhase) {
        std::string error;
        try {
            m_runner.runLine(line,
                             anyPhase ? ScenarioRunner::Phase::Unchecked : ScenarioRunner::Phase::Checked);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        json answer = state();
        answer["output"] = m_out.str();
        m_out.str("");
        if (!error.empty()) {
            answer["ok"] = false;
            answer["error"] = error;
        }
        return answer;
    }

    json advance(double time) {
        if (!std::isfinite(time))
            return {{"ok", false}, {"error", "a time must be a finite number"}};
        RunLoop::main().runUntil(time);
        return state();
    }

    json frame(const json& request, std::string& payload) {
        const double scale = request.value("scale", 1.0);
        if (scale != 1 && scale != 2)
            return {{"ok", false}, {"error", "a frame's scale is 1 or 2"}};
        Renderer renderer(scale);
        Surface surface = request.contains("above")
                              ? renderer.renderWindowsAbove(request["above"].get<double>())
                              : renderer.renderScreen();
        cairo_surface_flush(surface.get());
        const int width = cairo_image_surface_get_width(surface.get());
        const int height = cairo_image_surface_get_height(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
        if (pixels)
            payload.assign(reinterpret_cast<const char*>(pixels), std::size_t(stride) * std::size_t(height));
        return {{"ok", true}, {"width", width}, {"height", height}, {"stride", stride}};
    }

    json hit(const json& request) {
        const CGPoint point = CGPointMake(request.at("x").get<double>(), request.at("y").get<double>());
        const double above = request.at("above").get<double>();
        bool taken = false;
        if (m_simulator.booted()) {
            Ref<UIEvent> event = UIEvent::withTouches({}, RunLoop::main().now());
            for (const Ref<UIWindow>& window : UIWindow::windowsByLevel()) {
                if (window->windowLevel() <= above)
                    continue;
                CGPoint inWindow = window->convertPointFromScreen(point);
                if (send<Ref<UIView>>(id(window), "hitTest:withEvent:", inWindow, event))
                    taken = true;
            }
        }
        json answer = state();
        answer["hit"] = taken;
        return answer;
    }

    std::ostringstream m_out;
    Simulator m_simulator;
    ScenarioRunner m_runner;
};

} // namespace

int serveDeviceProcess(const std::filesystem::path& root) {
    return DeviceProcessServer(root).serve();
}
