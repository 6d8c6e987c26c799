#include "sim/expect/ExpectationLine.h"

#include "sim/CommandRegistry.h"
#include "sim/expect/DumpPath.h"

std::string expectationLineFor(const std::string& dump, const std::string& path,
                               const nlohmann::ordered_json& document) {
    if (path.find_first_of(" \t\r\n") != std::string::npos)
        throw ScenarioError("a path has no blanks in it, not \"" + path + "\"");
    const std::optional<nlohmann::ordered_json> found = DumpPath(path).find(document);
    const std::string start = "expect " + dump + " " + path;
    if (!found)
        return start + " exists false";
    // The value as JSON, so that a string reads back as that string ("1" is not 1).
    return start + " == " + found->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
