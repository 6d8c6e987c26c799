#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

class LiveDevice;
class LiveStream;
namespace httplib {
class Server;
}

// The live page and its JSON API, served on 127.0.0.1 only:
//   POST /api/command {"line": LINE}   one scenario line; answers {"output": [documents]}
//   GET  /api/dump/NAME                one dump
//   GET  /api/frame[?scale=1|2&format=png|jpeg]   the screen now
//   GET  /api/session                  the session so far as a replayable script
//   POST /api/expect {"dump": NAME, "path": PATH} or {"screen": true}   "Expect this": the expectation that
//                                      holds now, added to the session; answers {"line", "picture"}
//   GET  /api/reference/NAME           a picture that "Expect this" took;  GET /api/dumps  the dumps' names
//   GET  /api/status, /api/devices     the clock, the device and its stream's port; the devices to choose
//                                      from
// The screen and the log as they change come over a WebSocket on a port of its own (LiveStream).
//   POST /api/reboot {"device": NAME}  a new device;  POST /api/clock {"running": BOOL}
// A bad request gets a 4xx answer {"error": MESSAGE}; a request from another host, or one that another
// site's page sent, is refused with a 403.
class LiveServer {
public:
    struct Options {
        int port = 0;           // 0: a free port
        std::string bootScript; // empty: the default live scenario
        std::optional<std::filesystem::path> root;
        std::filesystem::path program;
        // The folder of the page's own files; empty: the one in the source tree.
        std::filesystem::path pageFolder;
    };

    explicit LiveServer(Options options);
    ~LiveServer();

    // Blocks SIGINT and SIGTERM in this thread and the threads it starts later, for run() to take them.
    static void blockStopSignals();
    // Binds, prints the address and serves until SIGINT or SIGTERM. Answers the exit status.
    int run();
    // For tests and benchmarks: binds and serves on a thread of its own until stop().
    int start();
    void stop();
    LiveDevice& device() { return *m_device; }
    // The port of the live stream's WebSocket, once started.
    int streamPort() const;

    // Lines that reach a file on this machine outside the device root, or the device's make-up, which
    // the page cannot send; the page reboots through /api/reboot instead.
    static bool refusedOverHttp(const std::string& commandName);
    static std::string defaultBootScript(const std::string& device);

private:
    void routes();
    int bind();
    nlohmann::json status();

    Options m_options;
    std::unique_ptr<LiveDevice> m_device;
    std::unique_ptr<httplib::Server> m_server;
    std::unique_ptr<LiveStream> m_stream;
    int m_listenSocket = -1;
    std::optional<std::thread> m_thread;
    int m_port = 0;
};
