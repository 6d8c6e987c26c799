/*
 * Turns requests and answers into the JSON headers that ChildChannel carries, and back. Each
 * to_json has a from_json that reads the same keys, so a key renamed in one must be renamed in the
 * other. The supervisor's end writes a Request and reads an Answer; the device process does the
 * reverse. ChildChannel::send adds its own `bytes` key to the same object, so no key here may take
 * that name.
 */
#include "sim/supervisor/DeviceProtocol.h"

namespace deviceProtocol {

using nlohmann::json;

// An operation name that is not in this table reads as the first entry, so Unknown must stay
// first; the server then answers it with a failure.
NLOHMANN_JSON_SERIALIZE_ENUM(Op, {{Op::Unknown, nullptr},
                                  {Op::Line, "line"},
                                  {Op::Advance, "advance"},
                                  {Op::Frame, "frame"},
                                  {Op::Hit, "hit"},
                                  {Op::Log, "log"},
                                  {Op::AppEnded, "appEnded"}})

namespace {

template <typename T> void putOptional(json& json, const char* key, const std::optional<T>& value) {
    // An empty value is written as null, and optionalAt reads a null and an absent key alike; a
    // value of the wrong type still throws there.
    json[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

template <typename T> std::optional<T> optionalAt(const json& json, const char* key) {
    if (!json.contains(key) || json.at(key).is_null())
        return std::nullopt;
    return json.at(key).get<T>();
}

} // namespace

Answer failure(std::string error) {
    Answer answer;
    answer.ok = false;
    answer.error = std::move(error);
    return answer;
}

void to_json(json& json, const Request& request) {
    json = {{"op", request.op}};
    // Only the fields the operation uses are written; the others keep their defaults at the far
    // end. A new operation needs a case both here and in from_json.
    switch (request.op) {
    case Op::Line:
    case Op::Log:
    case Op::AppEnded:
        json["text"] = request.text;
        break;
    case Op::Advance:
        json["to"] = request.to;
        json["untilChange"] = request.untilChange;
        break;
    case Op::Frame:
        json["scale"] = request.scale;
        json["offset"] = request.offset;
        json["room"] = request.room;
        putOptional(json, "above", request.above);
        putOptional(json, "below", request.below);
        break;
    case Op::Hit:
        json["x"] = request.x;
        json["y"] = request.y;
        putOptional(json, "above", request.above);
        break;
    case Op::Unknown:
        break;
    }
}

// A key the operation needs and lacks, or of the wrong type, throws json::exception.
void from_json(const json& json, Request& request) {
    request.op = json.at("op").get<Op>();
    switch (request.op) {
    case Op::Line:
    case Op::Log:
    case Op::AppEnded:
        request.text = json.at("text").get<std::string>();
        break;
    case Op::Advance:
        request.to = json.at("to").get<double>();
        request.untilChange = json.at("untilChange").get<bool>();
        break;
    case Op::Frame:
        request.scale = json.at("scale").get<double>();
        request.offset = json.at("offset").get<std::size_t>();
        request.room = json.at("room").get<std::size_t>();
        request.above = optionalAt<double>(json, "above");
        request.below = optionalAt<double>(json, "below");
        break;
    case Op::Hit:
        request.x = json.at("x").get<double>();
        request.y = json.at("y").get<double>();
        request.above = optionalAt<double>(json, "above");
        break;
    case Op::Unknown:
        break;
    }
}

void to_json(json& json, const Answer& answer) {
    json = {{"ok", answer.ok}};
    if (!answer.ok)
        json["error"] = answer.error;
    // The state is laid flat among the answer's own keys. The reader takes `now` as the sign that
    // a state is there, so `now` must be written with a state and not without one.
    if (const std::optional<ProcessState>& state = answer.state) {
        json["now"] = state->now;
        putOptional(json, "next", state->next);
        json["front"] = state->front;
        json["booted"] = state->booted;
        json["appOpen"] = state->appOpen;
        json["respring"] = state->respring;
    }
    json["output"] = answer.output;
    json["hit"] = answer.hit;
    json["width"] = answer.width;
    json["height"] = answer.height;
    json["stride"] = answer.stride;
    json["shared"] = answer.shared;
}

void from_json(const json& json, Answer& answer) {
    answer.ok = json.at("ok").get<bool>();
    answer.error = json.value("error", "");
    // Once `now` is found, the other state keys must be there too, or at throws; `next` alone may
    // be absent or null, for a process with no event to come.
    if (json.contains("now")) {
        ProcessState state;
        state.now = json.at("now").get<double>();
        state.next = optionalAt<double>(json, "next");
        state.front = json.at("front").get<std::string>();
        state.booted = json.at("booted").get<bool>();
        state.appOpen = json.at("appOpen").get<bool>();
        state.respring = json.at("respring").get<bool>();
        answer.state = state;
    }
    answer.output = json.at("output").get<std::string>();
    answer.hit = json.at("hit").get<bool>();
    answer.width = json.at("width").get<int>();
    answer.height = json.at("height").get<int>();
    answer.stride = json.at("stride").get<int>();
    answer.shared = json.at("shared").get<bool>();
}

} // namespace deviceProtocol
