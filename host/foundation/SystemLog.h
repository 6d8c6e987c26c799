#pragma once

#include <string>
#include <vector>

// The device's system log: every line in the order written, for dumps and the live page. Standard error
// stays for the simulator's own messages.
class SystemLog {
public:
    static SystemLog& shared();

    void log(std::string line);
    // NSLog's way of building a line, for the integer and string formats that the extension uses.
    void logFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};
