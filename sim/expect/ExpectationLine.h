#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The `expect` line that holds for a dump as it is now: the value at PATH of DUMP's document, as
// `expect DUMP PATH == VALUE`, or `expect DUMP PATH exists false` where the path leads nowhere. What the
// live page's "Expect this" adds to the session. Throws ScenarioError for a path that cannot be read.
std::string expectationLineFor(const std::string& dump, const std::string& path,
                               const nlohmann::ordered_json& document);
