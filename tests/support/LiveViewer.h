#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// A tab of the live page as the stream sees it: a WebSocket client of ws://127.0.0.1:PORT/live that sends
// the Origin a browser would, and reads the frames (binary) and status and log (text) messages.
class LiveViewer {
public:
    struct Message {
        bool binary = false;
        std::string data;
    };

    // Connects and shakes hands.
    LiveViewer(int streamPort, const std::string& origin);
    ~LiveViewer();

    bool open() const { return m_open; }
    // The HTTP status and body of a refused handshake.
    int refusalStatus() const { return m_refusalStatus; }
    const std::string& refusal() const { return m_refusal; }
    // The next message, or nothing when none came in time or the stream has closed.
    std::optional<Message> next(std::chrono::milliseconds timeout);

private:
    void askForTheRefusal(int streamPort, const std::string& origin);

    struct Connection;
    std::unique_ptr<Connection> m_connection;
    bool m_open = false;
    int m_refusalStatus = 0;
    std::string m_refusal;
};
