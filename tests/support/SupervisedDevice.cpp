/*
 * Feeds a script to the supervisor line by line, so the device's state carries over from one call
 * to the next. `run` turns the first failing line into a test failure and `error` hands its
 * message back; both leave the later lines unrun.
 */
#include "tests/support/SupervisedDevice.h"

#include <gtest/gtest.h>

void SupervisedDevice::run(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        try {
            m_supervisor.runLine(line);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "\"" << line << "\": " << failure.what();
            return;
        }
    }
}

std::string SupervisedDevice::error(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        try {
            m_supervisor.runLine(line);
        } catch (const std::exception& failure) {
            return failure.what();
        }
    }
    return {};
}

nlohmann::json SupervisedDevice::dump(const std::string& what) {
    std::string text;
    try {
        text = m_supervisor.execute("dump " + what, Supervisor::Session::Skip);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "dump " << what << ": " << failure.what();
    }
    // After a failure the text is empty, and parsing that would throw, so null JSON is returned.
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}
