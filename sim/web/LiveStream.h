#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class LiveDevice;

// The live page's screen and log, pushed to each open tab over a WebSocket of its own
// (ws://127.0.0.1:PORT/live), on a port beside the page's: each frame is one binary message (a JPEG) that
// the page draws on arrival, so what it shows is never older than the device's last drawn frame. Text
// messages carry the status ({"status": ...}) and the log's new lines ({"log": [...], "from": N}).
//
// A viewer gets the current frame, status and log at once, and again after a reboot. Frames a slow viewer
// could not take are skipped, never queued: it gets the latest. One thread serves every viewer; the
// handshake is answered only on this machine, to the page's own Origin, up to a cap on viewers, with a
// refusal that says why beyond it.
class LiveStream {
public:
    struct Options {
        int pagePort = 0; // the page's own origin is http://127.0.0.1:pagePort (or localhost, [::1])
        int maxViewers = 32;
        std::function<nlohmann::json()> status; // what {"status": ...} carries
    };

    LiveStream(LiveDevice& device, Options options);
    ~LiveStream();
    LiveStream(const LiveStream&) = delete;
    LiveStream& operator=(const LiveStream&) = delete;

    // Binds a free port on 127.0.0.1 and serves on threads of its own; answers the port.
    int start();
    // Closes every viewer's socket and ends the threads.
    void stop();
    int port() const;
    int viewers() const;
    // After a reboot: every viewer gets the new device's frame, status and log from the start.
    void showAgain();

private:
    struct Hub;
    class Viewer;
    std::unique_ptr<Hub> m_hub;
};
