#pragma once

#include <string>
#include <vector>

// The device's system log: every line in the order written, for dumps, and echoed to stderr as the
// console shows it.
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
