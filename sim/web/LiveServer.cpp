#include "sim/web/LiveServer.h"

#include "sim/BuildPaths.h"
#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"
#include "sim/web/LiveDevice.h"
#include "sim/web/LiveStream.h"
#include "sim/web/SameOrigin.h"

#include <algorithm>
#include <csignal>
#include <httplib.h>
#include <iostream>
#include <netinet/in.h>
#include <regex>
#include <set>
#include <sys/socket.h>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The library answers a larger body with 413, and errorMessage works its text out from this
// number: 65536 / 1024 gives "64 KiB".
constexpr std::size_t maxRequestBody = 64 * 1024;
// In bytes of the decoded string, not of the JSON around it. The command route's message spells
// out 4096, so the two change together.
constexpr std::size_t maxLine = 4096;
constexpr double maxWaitOverHttp = 60;
// Goes both to the stream, which turns further tabs away, and into the status, so the page is told
// the limit that is in force.
constexpr int maxViewers = 32;
constexpr std::size_t workers = 96;
constexpr std::chrono::seconds ioTimeout(5);
// Short: an idle connection holds a worker, and the server's end waits for it.
constexpr time_t keepAliveSeconds = 1;
// One to 64 characters, the first a letter or digit. It is used with regex_match, which needs the
// whole string to fit: "log" passes, "../log" and "Log" do not.
const std::regex nameRule("[a-z0-9][a-z0-9-]{0,63}");

// Text from the device may hold bytes that are not UTF-8. With the replace handler they become
// replacement characters; the default handler would throw while the answer is being built.
void answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// Leaves a body behind, which is how the error handler in routes() knows to keep this message and
// not put a general one in its place.
void refuse(httplib::Response& response, int status, const std::string& message) {
    answer(response, status, {{"error", message}});
}

// The lambda takes an unsigned char because std::tolower is undefined for the negative values a
// plain char can have.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "application/json; charset=utf-8" is "application/json".
std::string mediaType(const std::string& contentType) {
    // Without a semicolon find gives npos, and substr then takes the whole string.
    std::string type = contentType.substr(0, contentType.find(';'));
    // For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
    // is erased and the type is empty.
    type.erase(type.find_last_not_of(" \t") + 1);
    type.erase(0, type.find_first_not_of(" \t"));
    return lowerCase(type);
}

// Another site's page in the user's browser can send requests here (a form, a no-cors fetch, a link) but
// must neither change nor read anything. A browser names the page that asks in Origin and Sec-Fetch-Site;
// a body must be JSON, which no form sends and no other page may send without a preflight that is never
// granted. The page's own files stay reachable by a link.
std::string crossSiteRefusal(const httplib::Request& request, int port) {
    // Any other method counts as a change, OPTIONS too, so a preflight from another origin is
    // refused here like the request it asks for.
    const bool reading = request.method == "GET" || request.method == "HEAD";
    // False just for a GET or HEAD outside the API: GET /index.html passes without further
    // questions, while GET /api/status and a POST to any path are checked.
    const bool revealing = !reading || request.path.rfind("/api/", 0) == 0;
    if (!revealing)
        return {};
    const std::string page = sameOrigin::pageAddress(port);
    // Tested when present, not demanded: browsers leave Origin out of a page's plain GETs to its
    // own server, and command-line tools send none.
    if (request.has_header("Origin") && !sameOrigin::isOwnOrigin(request.get_header_value("Origin"), port))
        return "only the page at " + page + " may ask this, not " + request.get_header_value("Origin");
    // A missing header reads as an empty string and passes. "none" is an address the user typed or
    // a bookmark. "same-site" is refused, because a page on another port of this machine counts as
    // same-site.
    const std::string site = request.get_header_value("Sec-Fetch-Site");
    if (!site.empty() && site != "same-origin" && site != "none")
        return "only the page at " + page + " may ask this (the request came " + site + ")";
    if (!reading && mediaType(request.get_header_value("Content-Type")) != "application/json")
        return "the body must be sent as application/json";
    // Empty means the request may go on; the pre-routing handler turns any other text into a 403.
    return {};
}

// Gives the text for a status that came without one. The default case also serves statuses other
// than 404, so a new status that can reach it needs a case of its own.
std::string errorMessage(const httplib::Request& request, int status) {
    switch (status) {
    case 413:
        return "the request is larger than " + std::to_string(maxRequestBody / 1024) + " KiB";
    case 400:
        return "a malformed request";
    case 500:
        return "the server failed on " + request.method + " " + request.path;
    default:
        return "no such page or request: " + request.method + " " + request.path;
    }
}

fs::path fixtureFolder() {
    return buildPaths::sourceTree() / "sim/scenarios/fixtures";
}

// The names without ".json", sorted because a directory is read in no fixed order. A folder that
// cannot be opened gives an empty list through the error code. The reboot route also uses the list
// to decide which fixtures it accepts.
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

// Parses without exceptions: bad JSON comes back as a discarded value. On failure the 400 is
// already written, so a caller that gets nothing must simply return. An array or a number is
// refused as well, since the routes look up keys in the result.
std::optional<json> jsonBody(const httplib::Request& request, httplib::Response& response) {
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        refuse(response, 400, "the body must be a JSON object (valid UTF-8)");
        return std::nullopt;
    }
    return body;
}

// Reading with >> skips leading blanks, so "  boot" is still found to be boot. A blank line gives
// an empty name.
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
    // A wait without a number passes here and is left to the command itself. 60 is let through,
    // 60.5 is not.
    if (!seconds.empty() && parseNumber(seconds, "SECONDS") > maxWaitOverHttp)
        throw ScenarioError("a wait over HTTP is at most 60 seconds");
}

} // namespace

// Compares whole names, case included. The set is built on the first call, which C++ guards when
// several pool threads arrive at once.
bool LiveServer::refusedOverHttp(const std::string& name) {
    static const std::set<std::string> refused = {"shot",          "record", "expect-shot", "fixture",
                                                  "settings-file", "device", "boot"};
    return refused.count(name) > 0;
}

// One scenario command a line, the device named before the boot. The fixed clock starts each such
// boot at the same virtual time. The reboot route writes the same lines with a fixture among them,
// so a change here belongs there too.
std::string LiveServer::defaultBootScript(const std::string& device) {
    return "device " + device + "\nclock 2026-12-18T09:41:00\nboot\nsettings {\"enable\": true}\n";
}

// The empty options are filled in first, because the device is made from them. The routes come
// last, as they are registered on m_server.
LiveServer::LiveServer(Options options) : m_options(std::move(options)) {
    if (m_options.bootScript.empty())
        m_options.bootScript = defaultBootScript(DeviceProfile::defaultProfile().name);
    if (m_options.pageFolder.empty())
        m_options.pageFolder = buildPaths::sourceTree() / "sim/web/page";
    m_device = std::make_unique<LiveDevice>(m_options.program, m_options.root, m_options.bootScript);
    m_server = std::make_unique<httplib::Server>();
    routes();
}

// Does nothing more when the server was never started or is already stopped. Otherwise it joins
// the thread, since destroying one that is still joinable ends the process.
LiveServer::~LiveServer() {
    stop();
}

// The handlers capture this and read m_port and m_stream when a request arrives, not now. Both are
// set by the time start() begins to listen.
void LiveServer::routes() {
    httplib::Server& server = *m_server;
    // Every connection holds a worker while it is open: enough for eight tabs' connections and as many
    // slow clients, each of which a timeout ends. The live stream holds none (LiveStream).
    server.new_task_queue = [] { return new httplib::ThreadPool(workers); };
    server.set_read_timeout(ioTimeout);
    server.set_write_timeout(ioTimeout);
    server.set_keep_alive_timeout(keepAliveSeconds);
    server.set_payload_max_length(maxRequestBody);
    // This callback takes the place of the library's own socket options. SO_REUSEADDR lets a
    // restarted server bind a port whose old connections still linger, and the descriptor is kept
    // for bind(), which has no other way to reach it.
    server.set_socket_options([this](int socket) {
        int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        m_listenSocket = socket;
    });
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!sameOrigin::isLoopback(request.remote_addr) ||
            !sameOrigin::isOwnHost(request.get_header_value("Host"), m_port)) {
            refuse(response, 403,
                   "this server answers only this machine, at " + sameOrigin::pageAddress(m_port));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (std::string refusal = crossSiteRefusal(request, m_port); !refusal.empty()) {
            refuse(response, 403, refusal);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_mount_point("/", m_options.pageFolder.string());
    // Whatever no route answered still gets a message that says what went wrong.
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.body.empty())
            refuse(response, response.status, errorMessage(request, response.status));
    });
    server.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
            std::string reason = errorMessage(request, 500);
            // Rethrowing is the way to learn what the exception_ptr holds. Something that is no
            // std::exception leaves the general message as it is.
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                reason += ": " + std::string(error.what());
            } catch (...) {
            }
            refuse(response, 500, reason);
        });

    server.Post("/api/command", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<json> body = jsonBody(request, response);
        if (!body)
            return;
        if (!body->contains("line") || !(*body)["line"].is_string())
            return refuse(response, 400, "the body needs \"line\": one scenario line as a string");
        const std::string line = (*body)["line"];
        // The name check below looks at the first word alone, so a line break would let "wait
        // 1\nboot" carry a second command behind an accepted one.
        if (line.size() > maxLine || line.find_first_of("\r\n") != std::string::npos)
            return refuse(response, 400, "one scenario line of at most 4096 bytes");
        const std::string name = firstWord(line);
        if (refusedOverHttp(name))
            return refuse(response, 403,
                          "\"" + name +
                              "\" is not taken over HTTP: it names a file or the device's make-up; use the "
                              "device chooser");
        try {
            // Inside the try, so that a wait refused for its length is answered with a 400 like a
            // command that fails.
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
        // Exact strings are compared, so "1.0" or "jpg" is refused. That is what allows the format
        // to be pasted into the content type below.
        if ((scale != "1" && scale != "2") || (format != "png" && format != "jpeg"))
            return refuse(response, 400, "scale is 1 or 2, format png or jpeg");
        try {
            response.set_content(m_device->frame(scale == "2" ? 2 : 1, format == "png"), "image/" + format);
        } catch (const std::exception& error) {
            // The request was well formed by now, so a failure is the device's state and gets a
            // 503, not a 400.
            refuse(response, 503, error.what());
        }
    });
    // "Expect this": a dump's value at a path, or the screen, as an expectation in the session.
    server.Post("/api/expect", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<json> body = jsonBody(request, response);
        if (!body)
            return;
        try {
            // If "screen" is there but no boolean, value() throws and the catch below makes it a
            // 400. When it is true, "dump" and "path" are not looked at.
            if (body->value("screen", false)) {
                const std::string name = m_device->expectScreen();
                return answer(response, 200, {{"line", "expect-shot " + name}, {"picture", name}});
            }
            // A missing key becomes null, which fails is_string just as a wrong type does. The
            // type is tested before get(), which would throw on anything but a string.
            const json dump = body->value("dump", json()), path = body->value("path", json());
            if (!dump.is_string() || !std::regex_match(dump.get<std::string>(), nameRule) ||
                !path.is_string() || path.get<std::string>().size() > maxLine)
                return refuse(response, 400,
                              "the body needs \"dump\" (a dump's name) and \"path\", or \"screen\": true");
            answer(response, 200, {{"line", m_device->expectValue(dump, path)}});
        } catch (const std::exception& error) {
            refuse(response, 400, error.what());
        }
    });
    server.Get(R"(/api/reference/([^/]+))", [this](const httplib::Request& request,
                                                   httplib::Response& response) {
        std::optional<std::string> picture = m_device->referencePicture(request.matches[1]);
        if (!picture)
            return refuse(response, 404, "no such picture: \"Expect this\" names its pictures expect-N.png");
        // Only a name for which the device had a picture gets this far, so the header repeats a
        // name the device gave out itself.
        response.set_header("Content-Disposition",
                            "attachment; filename=\"" + request.matches[1].str() + "\"");
        response.set_content(*picture, "image/png");
    });
    server.Get("/api/dumps", [](const httplib::Request&, httplib::Response& response) {
        answer(response, 200, {{"dumps", CommandRegistry::shared().dumpNames()}});
    });
    server.Get("/api/session", [this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Disposition", "attachment; filename=\"session.trivela\"");
        response.set_content(m_device->session(), "text/plain; charset=utf-8");
    });
    server.Get("/api/status", [this](const httplib::Request&, httplib::Response& response) {
        answer(response, 200, status());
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
        // One arm is an element and the other a temporary, so the result is a copy that the
        // reference keeps alive. A null and a missing "device" both mean the default one.
        const json& named = body->contains("device") ? (*body)["device"] : json(nullptr);
        if (!named.is_null() && !named.is_string())
            return refuse(response, 400, "\"device\" is a device's name as a string; see /api/devices");
        const std::string device =
            named.is_string() ? named.get<std::string>() : DeviceProfile::defaultProfile().name;
        // The name becomes part of a script line below, so an unknown one must stop here.
        if (!DeviceProfile::named(device))
            return refuse(response, 400, "unknown device \"" + device + "\"");
        std::string script = defaultBootScript(device);
        if (body->contains("fixture") && !(*body)["fixture"].is_null()) {
            const json& fixture = (*body)["fixture"];
            // Looking the name up in the folder's own listing keeps a path such as "../other" out
            // of the script.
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
        } catch (const std::exception& error) {
            // The old device runs on.
            return refuse(response, 500, std::string("the new device did not boot: ") + error.what());
        }
        // Reached only after a boot that worked. It drops the old device's picture and asks for a
        // new one, even if that looks the same.
        m_stream->showAgain();
        answer(response, 200, status());
    });
    server.Post("/api/clock", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<json> body = jsonBody(request, response);
        if (!body)
            return;
        // Strict about the type: 1 or "true" is refused, not read as a boolean.
        if (!body->contains("running") || !(*body)["running"].is_boolean())
            return refuse(response, 400, "the body needs \"running\": true or false");
        m_device->setRunning((*body)["running"].get<bool>());
        answer(response, 200, status());
    });
}

// Called by pool threads and, through the stream's options, by the stream's pump thread. It needs
// m_stream, so it must not run before start() has made it. State and cost are fetched by separate
// calls and may belong to slightly different moments.
json LiveServer::status() {
    json status = m_device->status();
    LiveDevice::FrameCost cost = m_device->lastFrameCost();
    status["frameCost"] = {{"drawing", cost.drawing}, {"encoding", cost.encoding}};
    status["stream"] = {
        {"port", m_stream->port()}, {"viewers", m_stream->viewers()}, {"maxViewers", maxViewers}};
    return status;
}

int LiveServer::streamPort() const {
    return m_stream ? m_stream->port() : 0;
}

int LiveServer::bind() {
    // Brings both ways of binding to one result: the port in use, or -1. With port 8080 asked for,
    // m_port becomes 8080 or -1; with 0 it is whatever the system chose.
    m_port = m_options.port == 0
                 ? m_server->bind_to_any_port("127.0.0.1")
                 : (m_server->bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1);
    if (m_port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(m_options.port));
    // The library listens with a backlog of five; a second listen() gives the socket a normal one.
    if (m_listenSocket >= 0)
        ::listen(m_listenSocket, SOMAXCONN);
    return m_port;
}

// The order matters. The stream is given m_port by value for its origin check, so the port is
// bound first; status() uses m_stream, so the stream exists before the first request is taken.
// listen_after_bind blocks, hence the thread.
int LiveServer::start() {
    bind();
    m_stream = std::make_unique<LiveStream>(
        *m_device, LiveStream::Options{m_port, maxViewers, [this] { return status(); }});
    m_stream->start();
    m_thread.emplace([this] { m_server->listen_after_bind(); });
    return m_port;
}

namespace {

// The library keeps no list of its connections, and a kept-alive one holds its worker, and so the end of
// the server, until its timeout. The process's own descriptors are that list: a shutdown of each socket
// on the page's port ends its wait at once.
void endConnectionsTo(int port) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int type = 0;
        socklen_t typeLength = sizeof type;
        // Descriptors that are no TCP sockets drop out at the first tests. getsockname gives the
        // local end, so a client in the same process, which has the page's port as its remote end,
        // is left alone.
        if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != port)
            continue;
        // A shutdown, not a close: the worker still owns the descriptor. It wakes up to an ended
        // connection and closes it itself, whereas a close here could free the number for reuse
        // under it.
        shutdown(fd, SHUT_RDWR);
    }
}

} // namespace

// The stream goes first because its pump thread still calls the device. The device then wakes
// whoever waits for a frame, the server stops accepting, and the open connections are ended so
// that the join need not sit out their timeouts.
void LiveServer::stop() {
    if (!m_thread)
        return;
    m_stream->stop();
    m_device->stop();
    m_server->stop();
    endConnectionsTo(m_port);
    m_thread->join();
    // Marks the server as stopped, so a second call, such as the destructor's, returns at the top.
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

// A new thread inherits the mask of the one that starts it, so this has to run before the
// LiveServer is made. A thread with the signals open would let Ctrl-C end the process by its
// default action, past stop().
void LiveServer::blockStopSignals() {
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// The signals are taken here, by sigwait; every thread keeps them blocked, so the device goes down in order.
int LiveServer::run() {
    sigset_t signals = stopSignals();
    start();
    // std::endl flushes, so the address is seen even through a pipe before the thread goes to
    // sleep in sigwait.
    std::cout << "Trivela simulator: open http://127.0.0.1:" << m_port << "/ (Ctrl-C ends it)" << std::endl;
    int signal = 0;
    sigwait(&signals, &signal);
    stop();
    return 0;
}
