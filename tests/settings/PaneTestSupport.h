#pragma once

#include "tests/support/SimulatedDevice.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reading `dump pane`, and the ways to the pages, for the pane's tests.
namespace paneTest {

using json = nlohmann::json;

// The rows' labels of every group, in order.
std::vector<std::string> labels(const json& pane);
// The row of that label, or null.
json row(const json& pane, const std::string& label);
json footer(const json& pane, std::size_t group);
// A text of the language file, for a key.
std::string text(const std::string& code, const std::string& key);
// The lines that open the passcode page from the root page.
std::string passcodePage();

} // namespace paneTest
