/*
 * Plays a WebSocket client over Beast and hides its asynchronous reads behind blocking calls. The
 * constructor connects and shakes hands, and m_open then tells whether next() may read. A declined
 * handshake leaves the viewer closed, and a second, plain request fetches the status and body; a
 * failed connection leaves it closed with no refusal recorded.
 */
#include "tests/support/LiveViewer.h"

#include "sim/web/Beast.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// The order of the fields matters: ws is built on io, and members are destroyed in reverse, so io
// outlives it.
struct LiveViewer::Connection {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;
};

LiveViewer::LiveViewer(int streamPort, const std::string& origin)
    : m_connection(std::make_unique<Connection>()) {
    Connection& c = *m_connection;
    beast::get_lowest_layer(c.ws).expires_after(std::chrono::seconds(10));
    beast::error_code error;
    beast::get_lowest_layer(c.ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), streamPort),
                                          error);
    if (error)
        return;
    // The decorator is applied while the handshake builds its request, so it has to be set before
    // that call.
    c.ws.set_option(websocket::stream_base::decorator(
        [origin](websocket::request_type& request) { request.set(http::field::origin, origin); }));
    c.ws.handshake("127.0.0.1:" + std::to_string(streamPort), "/live", error);
    if (error) {
        askForTheRefusal(streamPort, origin);
        return;
    }
    m_open = true;
}

// Boost 1.74's handshake does not hand back the response that declined it: the same upgrade request, sent
// again as plain HTTP, gets the status and the reason.
void LiveViewer::askForTheRefusal(int streamPort, const std::string& origin) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(10));
    beast::error_code error;
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), streamPort), error);
    http::request<http::empty_body> request(http::verb::get, "/live", 11);
    request.set(http::field::host, "127.0.0.1:" + std::to_string(streamPort));
    request.set(http::field::origin, origin);
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::sec_websocket_version, "13");
    request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    http::response<http::string_body> response;
    beast::flat_buffer buffer;
    // Each step runs only if the one before it succeeded; after an error the refusal status stays
    // 0 and the text empty.
    if (!error)
        http::write(stream, request, error);
    if (!error)
        http::read(stream, buffer, response, error);
    if (!error) {
        m_refusalStatus = int(response.result_int());
        m_refusal = response.body();
    }
}

LiveViewer::~LiveViewer() {
    beast::error_code ignored;
    beast::get_lowest_layer(m_connection->ws).socket().close(ignored);
}

std::optional<LiveViewer::Message> LiveViewer::next(std::chrono::milliseconds timeout) {
    if (!m_open)
        return std::nullopt;
    Connection& c = *m_connection;
    std::optional<Message> message;
    // A read appends to the buffer, so the previous message has to be cleared out first.
    c.buffer.clear();
    c.ws.async_read(c.buffer, [&](beast::error_code error, std::size_t) {
        if (!error)
            message = Message{c.ws.got_binary(), beast::buffers_to_string(c.buffer.data())};
        else
            m_open = false;
    });
    // The context stays stopped after it has run out of work, and without a restart run_for would
    // return at once.
    c.io.restart();
    c.io.run_for(timeout);
    if (!c.io.stopped()) {
        // No message in time: the read is given up, and so is the stream.
        beast::get_lowest_layer(c.ws).cancel();
        // The handler refers to locals of this call, so it has to run, normally with the
        // cancellation error, before they go out of scope.
        c.io.run();
        m_open = false;
    }
    return message;
}
