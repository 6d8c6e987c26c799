/*
 * Carries messages over a stream socket, which keeps no message boundaries of its own. send writes
 * the JSON line and the payload through writeAll; receive pulls input through fill into m_buffer
 * until it holds a whole message, then cuts that message off the front. Whatever was read past its
 * end stays in m_buffer and begins the next receive.
 */
#include "sim/supervisor/ChildChannel.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

bool ChildChannel::writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL: a peer that died is an answer of false, not a SIGPIPE for the whole supervisor.
        ssize_t written = ::send(m_fd.get(), data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

bool ChildChannel::send(const nlohmann::json& header, const std::string& payload) {
    // The header is copied so that the payload's length can be added as `bytes`; an empty payload
    // leaves the key out, which receive reads as 0.
    nlohmann::json full = header;
    if (!payload.empty())
        full["bytes"] = payload.size();
    // Invalid UTF-8 in a message is replaced rather than thrown: a dump never throws.
    std::string line = full.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return writeAll(line.data(), line.size()) && writeAll(payload.data(), payload.size());
}

bool ChildChannel::fill() {
    char chunk[1 << 16];
    for (;;) {
        ssize_t got = read(m_fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        m_buffer.append(chunk, std::size_t(got));
        return true;
    }
}

std::optional<ChildChannel::Message> ChildChannel::receive() {
    std::size_t end;
    while ((end = m_buffer.find('\n')) == std::string::npos) {
        if (m_buffer.size() > maxHeader || !fill())
            return std::nullopt;
    }
    Message message;
    message.header = nlohmann::json::parse(m_buffer.begin(), m_buffer.begin() + long(end), nullptr, false);
    m_buffer.erase(0, end + 1);
    // A line that does not parse gives a discarded value instead of an exception, and that is not
    // an object either, so both cases end here.
    if (!message.header.is_object())
        return std::nullopt;
    std::size_t bytes = message.header.value("bytes", std::size_t(0));
    if (bytes > maxPayload)
        return std::nullopt;
    while (m_buffer.size() < bytes) {
        if (!fill())
            return std::nullopt;
    }
    message.payload = m_buffer.substr(0, bytes);
    m_buffer.erase(0, bytes);
    return message;
}
