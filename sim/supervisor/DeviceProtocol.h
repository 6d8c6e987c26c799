#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// What the supervisor and a device process say to each other, one JSON header a message over the
// ChildChannel. Both ends use these types; the keys are spelt only in DeviceProtocol.cpp.
namespace deviceProtocol {

enum class Op { Unknown, Line, Advance, Frame, Hit, Log, AppEnded };

struct Request {
    Op op = Op::Unknown;
    std::string text = {};            // Line: a scenario line the supervisor has checked; Log: a line
                                      // for the system log; AppEnded: the bundle whose process ended
    double to = 0;                    // Advance: run the process's clock to this time, in seconds
    bool untilChange = false;         // Advance: stop after an event that changed the process's state
                                      // (its app in front or open, a respring asked for)
    double scale = 1;                 // Frame: 1 or 2
    std::size_t offset = 0, room = 0; // Frame: the part of the shared frame to draw into, in bytes; the
                                      // pixels follow the answer when they do not fit it
    std::optional<double> above = {}; // Frame, Hit: only the windows above this level
    std::optional<double> below = {}; // Frame: only the windows below this level
    double x = 0, y = 0;              // Hit: a point on the screen
};

// The process after a request (every answer but a frame's carries it).
struct ProcessState {
    double now = 0;
    std::optional<double> next; // the time of its next event
    std::string front;          // SpringBoard's app in front, or empty
    bool booted = false;        // SpringBoard runs in it
    bool appOpen = false;       // its Settings app is open
    bool respring = false;      // it asked for SpringBoard to restart since the last answer
};

struct Answer {
    bool ok = true;
    std::string error;
    std::optional<ProcessState> state;
    std::string output;                    // Line: what the line wrote (dumps)
    bool hit = false;                      // Hit: a window above the level takes the point
    int width = 0, height = 0, stride = 0; // Frame: the pixels that follow the header
    bool shared = false;                   // Frame: the pixels are in the part of the shared frame instead
};

Answer failure(std::string error);

void to_json(nlohmann::json& json, const Request& request);
void from_json(const nlohmann::json& json, Request& request);
void to_json(nlohmann::json& json, const Answer& answer);
void from_json(const nlohmann::json& json, Answer& answer);

} // namespace deviceProtocol
