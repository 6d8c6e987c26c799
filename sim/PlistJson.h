#pragma once

#include "host/foundation/PlistValue.h"
#include "host/runtime/ErrorOr.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// The simulator's JSON form of property lists: JSON in for `settings JSON`, JSON out for `dump settings`.
namespace plistJson {

// JSON as a property list, objects in their order. Null has no property-list form and is refused, as are
// unsigned integers beyond int64 and nesting deeper than property lists allow; the error says where.
ErrorOr<PlistValue> toPlist(const nlohmann::ordered_json& json);
// The same from JSON text; text that is not JSON is refused with the parser's message.
ErrorOr<PlistValue> parse(std::string_view text);

// A property list as JSON that keeps its types apart: reals always carry a decimal point or an exponent
// (1.0), data becomes base64 and a date an ISO-8601 UTC string of whole seconds. Non-finite reals and
// dates beyond any calendar become null; strings that are not UTF-8 show U+FFFD for the bad bytes.
nlohmann::ordered_json toJson(const PlistValue& value);

} // namespace plistJson
