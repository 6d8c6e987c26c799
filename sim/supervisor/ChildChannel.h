#pragma once

#include "host/foundation/FileDescriptor.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// One end of the socket between the supervisor and a device process. A message is one line of JSON,
// followed by exactly `bytes` raw bytes when its header names that many (a frame's pixels).
class ChildChannel {
public:
    // A frame of pixels is at most this large (a 2048 x 2732 screen at scale 2 is far below it).
    static constexpr std::size_t maxPayload = std::size_t(256) << 20;
    static constexpr std::size_t maxHeader = std::size_t(16) << 20;

    struct Message {
        nlohmann::json header;
        std::string payload;
    };

    explicit ChildChannel(FileDescriptor fd) : m_fd(std::move(fd)) {}

    // Both answer false once the other end has gone.
    bool send(const nlohmann::json& header, const std::string& payload = {});
    // Nothing when the other end has gone or sent something that is not a message.
    std::optional<Message> receive();

private:
    bool fill();
    bool writeAll(const char* data, std::size_t size);

    FileDescriptor m_fd;
    std::string m_buffer;
};
