#include "sim/web/LiveServer.h"

#include "sim/BuildPaths.h"
#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"
#include "sim/web/LiveDevice.h"

#include <csignal>
#include <httplib.h>
#include <iostream>
#include <regex>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t maxRequestBody = 64 * 1024;
constexpr std::size_t maxLine = 4096;
constexpr double maxWaitOverHttp = 60;
const std::regex nameRule("[a-z0-9][a-z0-9-]{0,63}");

void answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response& response, int status, const std::string& message) {
    answer(response, status, {{"error", message}});
}

bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

// The Host header names this server, so that another site's page cannot reach it through a name that
// resolves here.
bool isOwnHost(const std::string& host, int port) {
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix || host == "[::1]" + suffix;
}

fs::path fixtureFolder() {
    return buildPaths::sourceTree() / "sim/scenarios/fixtures";
}

std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fixtureFolder(), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<json> jsonBody(const httplib::Request& request, httplib::Response& response) {
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        refuse(response, 400, "the body must be a JSON object (valid UTF-8)");
        return std::nullopt;
    }
    return body;
}

std::string firstWord(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    return word;
}

// Only a wait the page might plausibly send: the live clock runs by itself.
void checkWait(const std::string& line) {
    std::istringstream words(line);
    std::string name, seconds;
    words >> name >> seconds;
    if (!seconds.empty() && parseNumber(seconds, "SECONDS") > maxWaitOverHttp)
        throw ScenarioError("a wait over HTTP is at most 60 seconds");
}

} // namespace

bool LiveServer::refusedOverHttp(const std::string& name) {
    static const std::set<std::string> refused = {"shot", "fixture", "settings-file", "device", "boot"};
    return refused.count(name) > 0;
}

std::string LiveServer::defaultBootScript(const std::string& device) {
    return "device " + device + "\nclock 2026-12-18T09:41:00\nboot\nsettings {\"enable\": true}\n";
}

LiveServer::LiveServer(Options options) : m_options(std::move(options)) {
    if (m_options.bootScript.empty())
        m_options.bootScript = defaultBootScript(DeviceProfile::defaultProfile().name);
    if (m_options.pageFolder.empty())
        m_options.pageFolder = buildPaths::sourceTree() / "sim/web/page";
    m_device = std::make_unique<LiveDevice>(m_options.program, m_options.root, m_options.bootScript);
    m_server = std::make_unique<httplib::Server>();
    routes();
}

LiveServer::~LiveServer() {
    stop();
}

void LiveServer::routes() {
    httplib::Server& server = *m_server;
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.set_payload_max_length(maxRequestBody);
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!isLoopback(request.remote_addr) || !isOwnHost(request.get_header_value("Host"), m_port)) {
            refuse(response, 403,
                   "this server answers only this machine, at 127.0.0.1:" + std::to_string(m_port));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_mount_point("/", m_options.pageFolder.string());
    // Whatever no route answered still gets a message.
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.body.empty())
            refuse(response, response.status,
                   "no such page or request: " + request.method + " " + request.path);
    });

    server.Post("/api/command", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<json> body = jsonBody(request, response);
        if (!body)
            return;
        if (!body->contains("line") || !(*body)["line"].is_string())
            return refuse(response, 400, "the body needs \"line\": one scenario line as a string");
        const std::string line = (*body)["line"];
        if (line.size() > maxLine || line.find_first_of("\r\n") != std::string::npos)
            return refuse(response, 400, "one scenario line of at most 4096 bytes");
        const std::string name = firstWord(line);
        if (refusedOverHttp(name))
            return refuse(response, 403,
                          "\"" + name +
                              "\" is not taken over HTTP: it names a file or the device's make-up; use the "
                              "device chooser");
        try {
            if (name == "wait")
                checkWait(line);
            answer(response, 200, {{"output", m_device->command(line)}});
        } catch (const std::exception& error) {
            refuse(response, 400, error.what());
        }
    });
    server.Get(R"(/api/dump/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        if (!std::regex_match(name, nameRule))
            return refuse(response, 400, "a dump's name is lower-case letters, digits and dashes");
        try {
            answer(response, 200, m_device->dump(name));
        } catch (const std::exception& error) {
            refuse(response, 404, error.what());
        }
    });
    server.Get("/api/frame", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string scale = request.has_param("scale") ? request.get_param_value("scale") : "1";
        const std::string format = request.has_param("format") ? request.get_param_value("format") : "png";
        if ((scale != "1" && scale != "2") || (format != "png" && format != "jpeg"))
            return refuse(response, 400, "scale is 1 or 2, format png or jpeg");
        try {
            response.set_content(m_device->frame(scale == "2" ? 2 : 1, format == "png"), "image/" + format);
        } catch (const std::exception& error) {
            refuse(response, 503, error.what());
        }
    });
    server.Get("/api/live", [this](const httplib::Request&, httplib::Response& response) {
        auto last = std::make_shared<std::uint64_t>(0);
        response.set_chunked_content_provider(
            "multipart/x-mixed-replace; boundary=frame", [this, last](std::size_t, httplib::DataSink& sink) {
                std::optional<LiveDevice::Frame> frame;
                while (!frame) {
                    if (!sink.is_writable())
                        return false;
                    frame = m_device->nextFrame(*last, std::chrono::milliseconds(500));
                    if (!frame && m_device->stopping())
                        return false;
                }
                *last = frame->number;
                std::string part = "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                                   std::to_string(frame->jpeg.size()) + "\r\n\r\n" + frame->jpeg + "\r\n";
                return sink.write(part.data(), part.size());
            });
    });
    server.Get("/api/session", [this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Disposition", "attachment; filename=\"session.trivela\"");
        response.set_content(m_device->session(), "text/plain; charset=utf-8");
    });
    server.Get("/api/status", [this](const httplib::Request&, httplib::Response& response) {
        json status = m_device->status();
        LiveDevice::FrameCost cost = m_device->lastFrameCost();
        status["frameCost"] = {{"drawing", cost.drawing}, {"encoding", cost.encoding}};
        answer(response, 200, status);
    });
    server.Get("/api/devices", [](const httplib::Request&, httplib::Response& response) {
        json devices = json::array();
        for (const DeviceProfile& profile : DeviceProfile::builtIn())
            devices.push_back(profile.name);
        answer(response, 200, {{"devices", devices}, {"fixtures", fixtureNames()}});
    });
    server.Post("/api/reboot", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<json> body = jsonBody(request, response);
        if (!body)
            return;
        const std::string device = body->value("device", DeviceProfile::defaultProfile().name);
        if (!DeviceProfile::named(device))
            return refuse(response, 400, "unknown device \"" + device + "\"");
        std::string script = defaultBootScript(device);
        if (body->contains("fixture") && !(*body)["fixture"].is_null()) {
            const json& fixture = (*body)["fixture"];
            std::vector<std::string> known = fixtureNames();
            if (!fixture.is_string() ||
                std::find(known.begin(), known.end(), fixture.get<std::string>()) == known.end())
                return refuse(response, 400, "unknown fixture; known: see /api/devices");
            script = "device " + device + "\nfixture " +
                     (fixtureFolder() / (fixture.get<std::string>() + ".json")).string() +
                     "\nclock 2026-12-18T09:41:00\nboot\nsettings {\"enable\": true}\n";
        }
        try {
            m_device->reboot(script);
            answer(response, 200, m_device->status());
        } catch (const std::exception& error) {
            refuse(response, 400, error.what());
        }
    });
    server.Post("/api/clock", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<json> body = jsonBody(request, response);
        if (!body)
            return;
        if (!body->contains("running") || !(*body)["running"].is_boolean())
            return refuse(response, 400, "the body needs \"running\": true or false");
        m_device->setRunning((*body)["running"].get<bool>());
        answer(response, 200, m_device->status());
    });
}

int LiveServer::bind() {
    m_port = m_options.port == 0
                 ? m_server->bind_to_any_port("127.0.0.1")
                 : (m_server->bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1);
    if (m_port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(m_options.port));
    return m_port;
}

int LiveServer::start() {
    bind();
    m_thread.emplace([this] { m_server->listen_after_bind(); });
    return m_port;
}

void LiveServer::stop() {
    if (!m_thread)
        return;
    m_device->stop();
    m_server->stop();
    m_thread->join();
    m_thread.reset();
}

namespace {

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

void LiveServer::blockStopSignals() {
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// The signals are taken here, by sigwait; every thread keeps them blocked, so the device goes down in order.
int LiveServer::run() {
    sigset_t signals = stopSignals();
    start();
    std::cout << "Trivela simulator: open http://127.0.0.1:" << m_port << "/ (Ctrl-C ends it)" << std::endl;
    int signal = 0;
    sigwait(&signals, &signal);
    stop();
    return 0;
}
