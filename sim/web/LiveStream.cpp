/*
 * Sends the device's frames, status and log to the open tabs over a WebSocket on a port of its
 * own. Two threads work together in the Hub: the pump thread asks the device for news, and the io
 * thread does the socket work and owns the viewers and what they are shown. News crosses over
 * through publish(), which posts a change to the io thread and lets the viewers catch up. Only the
 * latest state is kept, with a number for each kind, and a Viewer compares those with what it last
 * sent, so a slow tab skips frames and does not pile them up.
 */
#include "sim/web/LiveStream.h"

#include "sim/web/Beast.h"
#include "sim/web/LiveDevice.h"
#include "sim/web/SameOrigin.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <set>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// Used twice: for the HTTP request to arrive, and again for the WebSocket handshake that follows.
constexpr auto handshakeTimeout = std::chrono::seconds(5);
// A viewer that neither answers a ping nor sends anything for this long has gone.
constexpr auto idleTimeout = std::chrono::seconds(20);
constexpr std::size_t maxRequestHeader = 8 * 1024;
constexpr std::size_t maxMessage = 4 * 1024; // the page sends nothing but closes and pongs
// How often the status and the log are looked at while anyone watches.
constexpr auto lookInterval = std::chrono::milliseconds(250);
// How long the pump waits on a still screen before it turns to the status and the log. It also
// bounds how long stop() waits for that step.
constexpr auto frameWait = std::chrono::milliseconds(50);
const std::string streamPath = "/live";

std::string jsonText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

// What every viewer is to be shown: the latest of each, kept on the io thread alone.
struct Shown {
    // Shared and constant, so one JPEG serves the viewers without copies, and one still being sent
    // outlives its replacement here.
    std::shared_ptr<const std::string> frame;
    // Counted by the pump's changes, not taken from the device's frame numbers. Zero means nothing
    // shown yet, which is also where a new Viewer starts.
    std::uint64_t frameNumber = 0;
    std::shared_ptr<const std::string> status;
    std::uint64_t statusNumber = 0;
    std::vector<std::string> log;
    std::uint64_t logEpoch = 0; // a new epoch starts the log again from its first line
};

// The state both threads reach. The device is held by reference and must outlive the stream.
struct LiveStream::Hub {
    Hub(LiveDevice& device, Options options) : device(device), options(std::move(options)) {}

    void accept();
    void pump();
    void join(const std::shared_ptr<Viewer>& viewer);
    void leave(const std::shared_ptr<Viewer>& viewer);
    // Changes what is shown, on the io thread, and lets every viewer catch up.
    void publish(std::function<void(Shown&)> change);
    void wakePump();

    LiveDevice& device;
    Options options;
    asio::io_context io; // first: destroyed last, after the viewers its handlers hold
    tcp::acceptor acceptor{io};
    int port = 0;

    // The io thread's alone.
    std::set<std::shared_ptr<Viewer>> viewers;
    Shown shown;

    // Changed on the io thread alone; atomic because the pump and the callers of viewers() read it
    // from theirs.
    std::atomic<int> viewerCount{0};
    std::atomic<bool> freshWanted{false};
    // Guards stopping, and closes the gap between the pump's check of viewerCount and its sleep
    // (see wakePump).
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread ioThread;
    std::thread pumpThread;
};

// One connection, from its HTTP request to its end. Its pending handlers hold a shared_ptr to it,
// so before it joins, and after it leaves, it lives just as long as one of them is outstanding.
class LiveStream::Viewer : public std::enable_shared_from_this<Viewer> {
public:
    Viewer(Hub& hub, tcp::socket socket) : m_hub(hub), m_ws(std::move(socket)) {
        m_parser.header_limit(maxRequestHeader);
        m_parser.body_limit(0);
    }

    // Not part of the constructor, because shared_from_this needs a shared_ptr that already owns
    // the object. If the read fails or times out, the handler lets go of the last reference and
    // the socket closes with it.
    void start() {
        beast::get_lowest_layer(m_ws).expires_after(handshakeTimeout);
        http::async_read(m_ws.next_layer(), m_buffer, m_parser,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (!error)
                                 self->checkRequest();
                         });
    }

    // Sends whatever the viewer has not been shown yet, one message at a time.
    void catchUp() {
        // A WebSocket stream allows one write at a time. News that arrives during a write is not
        // lost: when it ends, write() calls this again and the numbers still differ.
        if (!m_open || m_writing)
            return;
        const Shown& shown = m_hub.shown;
        // Each call sends one message at most, status and log ahead of the frame, so that a steady
        // run of frames cannot hold them back.
        if (shown.status && m_statusNumber != shown.statusNumber) {
            m_statusNumber = shown.statusNumber;
            return sendText("{\"status\":" + *shown.status + "}");
        }
        if (m_logEpoch != shown.logEpoch || m_logShown < shown.log.size()) {
            const std::size_t from = m_logEpoch == shown.logEpoch ? m_logShown : 0;
            m_logEpoch = shown.logEpoch;
            m_logShown = shown.log.size();
            json lines = json::array();
            for (std::size_t line = from; line < shown.log.size(); ++line)
                lines.push_back(shown.log[line]);
            return sendText(jsonText({{"log", std::move(lines)}, {"from", from}}));
        }
        // Jumps to the latest: after frame 7, with 10 now shown, 8 and 9 are skipped for this
        // viewer.
        if (shown.frame && m_frameNumber != shown.frameNumber) {
            m_frameNumber = shown.frameNumber;
            m_sending = shown.frame;
            m_ws.binary(true);
            write(asio::buffer(*m_sending));
        }
    }

    // Ends the connection without a closing handshake. A pending read or write then fails and
    // calls leave(), which comes here again; the errors of closing twice are ignored. With m_open
    // false, catchUp() starts no more writes.
    void close() {
        m_open = false;
        beast::error_code ignored;
        beast::get_lowest_layer(m_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(m_ws).socket().close(ignored);
    }

private:
    // Empty when the request may go on; otherwise a three-digit status, a space and the reason,
    // which checkRequest() takes apart by position.
    std::string refusal() {
        const http::request<http::empty_body>& request = m_parser.get();
        beast::error_code error;
        const std::string remote =
            beast::get_lowest_layer(m_ws).socket().remote_endpoint(error).address().to_string();
        const std::string pagePort = std::to_string(m_hub.options.pagePort);
        // The error is tested first, since a peer that has already gone has no address to judge.
        // Host must name the stream's own port, whereas Origin below must name the page's.
        if (error || !sameOrigin::isLoopback(remote) ||
            !sameOrigin::isOwnHost(std::string(request[http::field::host]), m_hub.port))
            return "403 this server answers only this machine";
        if (request.target() != streamPath || !websocket::is_upgrade(request))
            return "404 this port serves only the live page's stream: a WebSocket at " + streamPath;
        // Browsers do not hold WebSockets to the same-origin rule, but they do send Origin with
        // the handshake, so the check has to be made on this side.
        if (!sameOrigin::isOwnOrigin(std::string(request[http::field::origin]), m_hub.options.pagePort))
            return "403 the live stream is only for the page at " +
                   sameOrigin::pageAddress(m_hub.options.pagePort);
        if (m_hub.viewers.size() >= std::size_t(m_hub.options.maxViewers))
            return "503 at most " + std::to_string(m_hub.options.maxViewers) +
                   " tabs watch at once: close another tab and reload this one";
        return {};
    }

    void checkRequest() {
        if (std::string reason = refusal(); !reason.empty())
            return refuse(unsigned(std::stoi(reason.substr(0, 3))), reason.substr(4));
        // The TCP stream's own deadline has to be off before the WebSocket's timeouts take over;
        // left on, it would cut off a healthy viewer five seconds after it connected.
        beast::get_lowest_layer(m_ws).expires_never();
        // The last value turns on keep-alive pings, sent after half the idle time, here 10
        // seconds. A quiet but living tab answers them and stays.
        m_ws.set_option(websocket::stream_base::timeout{handshakeTimeout, idleTimeout, true});
        m_ws.read_message_max(maxMessage);
        m_ws.async_accept(m_parser.get(), [self = shared_from_this()](beast::error_code error) {
            if (error)
                return;
            // Set before join(), whose catchUp() sends nothing to a viewer that is not open. The
            // read may start while that first write is under way: one of each is allowed.
            self->m_open = true;
            self->m_hub.join(self);
            self->read();
        });
    }

    void refuse(unsigned status, const std::string& reason) {
        // Shared because async_write refers to the response until it is done, long after this
        // function has returned.
        auto response = std::make_shared<http::response<http::string_body>>(http::status(status),
                                                                            m_parser.get().version());
        response->set(http::field::content_type, "text/plain; charset=utf-8");
        response->keep_alive(false);
        response->body() = reason + "\n";
        response->prepare_payload();
        http::async_write(
            m_ws.next_layer(), *response,
            [self = shared_from_this(), response](beast::error_code, std::size_t) { self->close(); });
    }

    // What the page sends is read only to see the socket close (and to answer pings).
    void read() {
        // A read must be pending for pings, pongs and the close to be handled at all. Clearing the
        // buffer after a message keeps it from growing.
        m_ws.async_read(m_incoming, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return self->m_hub.leave(self);
            self->m_incoming.clear();
            self->read();
        });
    }

    void sendText(std::string text) {
        // Kept in a member because the write refers to these bytes until it completes. Replacing
        // them is allowed only because catchUp() comes here with no write under way.
        m_text = std::move(text);
        m_ws.text(true);
        write(asio::buffer(m_text));
    }

    void write(asio::const_buffer bytes) {
        m_writing = true;
        m_ws.async_write(bytes, [self = shared_from_this()](beast::error_code error, std::size_t) {
            // Both are reset before catchUp(), which may start the next write and set them anew.
            self->m_writing = false;
            self->m_sending.reset();
            if (error)
                return self->m_hub.leave(self);
            self->catchUp();
        });
    }

    Hub& m_hub;
    websocket::stream<beast::tcp_stream> m_ws;
    beast::flat_buffer m_buffer;
    beast::flat_buffer m_incoming;
    http::request_parser<http::empty_body> m_parser;
    bool m_open = false;
    bool m_writing = false;
    std::string m_text;
    std::shared_ptr<const std::string> m_sending;
    std::uint64_t m_frameNumber = 0;
    std::uint64_t m_statusNumber = 0;
    std::uint64_t m_logEpoch = 0;
    std::size_t m_logShown = 0;
};

// Takes one connection and then arms itself again, also after a failed one. Closing the acceptor
// aborts the wait, and that ends the chain.
void LiveStream::Hub::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        if (!error)
            std::make_shared<Viewer>(*this, std::move(socket))->start();
        accept();
    });
}

// The viewer gets the current status and log at once. Later viewers also get the current frame,
// without waiting for a change on the screen.
void LiveStream::Hub::join(const std::shared_ptr<Viewer>& viewer) {
    viewers.insert(viewer);
    if (viewerCount++ == 0) {
        // Nobody watched: what is shown may be long past. The first viewer waits for a fresh frame.
        shown.frame.reset();
        // Set before the wake-up, so that the pump finds the request when it runs.
        freshWanted = true;
        wakePump();
    }
    viewer->catchUp();
}

// A failed read and a failed write can both lead here for the same viewer. erase finds it only
// once, so the count goes down once. The caller's own reference keeps the viewer alive throughout.
void LiveStream::Hub::leave(const std::shared_ptr<Viewer>& viewer) {
    viewer->close();
    if (viewers.erase(viewer))
        --viewerCount;
}

// May be called from any thread; the change itself runs on the io thread, so Shown needs no lock.
// The loop is not disturbed by catchUp(), since completion handlers do not run inside the call
// that starts a write.
void LiveStream::Hub::publish(std::function<void(Shown&)> change) {
    asio::post(io, [this, change = std::move(change)] {
        change(shown);
        for (const std::shared_ptr<Viewer>& viewer : viewers)
            viewer->catchUp();
    });
}

// The empty lock is needed: viewerCount changes outside the mutex, and without it the notice could
// fall between the pump's check and its sleep and be lost.
void LiveStream::Hub::wakePump() {
    { std::lock_guard lock(mutex); }
    wake.notify_all();
}

namespace {

// Answers an empty log when the dump throws, is no array or holds something other than strings.
std::vector<std::string> deviceLog(LiveDevice& device) {
    try {
        json lines = device.dump("log");
        if (lines.is_array())
            return lines.get<std::vector<std::string>>();
    } catch (const std::exception&) {
        // a device process that has gone shows no log until the supervisor restarts it
    }
    return {};
}

} // namespace

// Takes each frame the device draws while anyone watches, and looks at the status and the log now and
// then; one thread for every viewer.
void LiveStream::Hub::pump() {
    std::uint64_t lastFrame = 0;
    std::string lastStatus;
    std::vector<std::string> lastLog;
    Clock::time_point nextLook;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || viewerCount > 0; });
            if (stopping)
                return;
        }
        device.setWatched(true);
        // Read and cleared in one step, so a request that comes in right after it is kept for the
        // next turn.
        const bool fresh = freshWanted.exchange(false);
        if (fresh) {
            device.wantFreshFrame();
            // Forces the look below in this same turn. Otherwise the continue could skip it, and
            // fresh, which makes the status and the log go out unchanged, would be forgotten.
            nextLook = {};
        }
        if (std::optional<LiveDevice::Frame> frame = device.nextFrame(lastFrame, frameWait)) {
            lastFrame = frame->number;
            auto jpeg = std::make_shared<const std::string>(std::move(frame->jpeg));
            publish([jpeg](Shown& shown) {
                shown.frame = jpeg;
                ++shown.frameNumber;
            });
        }
        if (Clock::now() < nextLook)
            continue;
        nextLook = Clock::now() + lookInterval;
        std::string status = options.status ? jsonText(options.status()) : "{}";
        if (fresh || status != lastStatus) {
            lastStatus = status;
            auto text = std::make_shared<const std::string>(std::move(status));
            publish([text](Shown& shown) {
                shown.status = text;
                ++shown.statusNumber;
            });
        }
        std::vector<std::string> log = deviceLog(device);
        // A respring or a reboot starts a new log: the page shows it from its first line.
        const bool restarted = fresh || log.size() < lastLog.size() ||
                               (!lastLog.empty() && !log.empty() && log.front() != lastLog.front());
        if (restarted || log.size() != lastLog.size()) {
            lastLog = log;
            publish([log = std::move(log), restarted](Shown& shown) mutable {
                if (restarted)
                    ++shown.logEpoch;
                shown.log = std::move(log);
            });
        }
        if (viewerCount == 0)
            device.setWatched(false);
    }
}

LiveStream::LiveStream(LiveDevice& device, Options options)
    : m_hub(std::make_unique<Hub>(device, std::move(options))) {}

LiveStream::~LiveStream() {
    stop();
}

// Port 0 lets the system choose. The number is read back before the io thread starts, because the
// Host check needs it. accept() also comes first: run() returns at once when there is nothing to
// wait for.
int LiveStream::start() {
    Hub& hub = *m_hub;
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    hub.acceptor.open(endpoint.protocol());
    hub.acceptor.set_option(asio::socket_base::reuse_address(true));
    hub.acceptor.bind(endpoint);
    hub.acceptor.listen(asio::socket_base::max_listen_connections);
    hub.port = hub.acceptor.local_endpoint().port();
    hub.accept();
    hub.ioThread = std::thread([&hub] { hub.io.run(); });
    hub.pumpThread = std::thread([&hub] { hub.pump(); });
    // Linux allows a thread name 15 characters; both names fit.
    pthread_setname_np(hub.ioThread.native_handle(), "live-stream-io");
    pthread_setname_np(hub.pumpThread.native_handle(), "live-pump");
    return hub.port;
}

// A second call, or one without a start, returns at once. The pump goes first, as it posts to the
// io thread and calls the device; the viewers are then closed on the io thread, which owns them.
void LiveStream::stop() {
    Hub& hub = *m_hub;
    if (!hub.ioThread.joinable())
        return;
    {
        std::lock_guard lock(hub.mutex);
        hub.stopping = true;
    }
    hub.wake.notify_all();
    hub.pumpThread.join();
    asio::post(hub.io, [&hub] {
        beast::error_code ignored;
        hub.acceptor.close(ignored);
        // Uses close() and not leave(), which would erase from the set while the loop walks it.
        for (const std::shared_ptr<Viewer>& viewer : hub.viewers)
            viewer->close();
        hub.viewers.clear();
        hub.viewerCount = 0;
        // Ends run() without waiting for the handlers still queued; what they hold is released
        // when io is destroyed.
        hub.io.stop();
    });
    hub.ioThread.join();
    // Comes after the pump has ended, so nothing can turn the watching on again.
    hub.device.setWatched(false);
}

int LiveStream::port() const {
    return m_hub->port;
}

int LiveStream::viewers() const {
    return m_hub->viewerCount;
}

// For a device that was replaced under its viewers. Dropping the frame keeps a tab that joins now
// from being shown the old device's screen.
void LiveStream::showAgain() {
    m_hub->freshWanted = true;
    m_hub->publish([](Shown& shown) { shown.frame.reset(); });
    m_hub->wakePump();
}
