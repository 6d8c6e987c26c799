/*
 * Turns the results of a test run into a JUnit report, returned as a string. The results are gone
 * through twice, because the opening elements carry the totals and come before the test cases.
 * Names, paths and messages pass through xmlText on their way into the report.
 */
#include "sim/scenariotest/JUnitReport.h"

#include "sim/HtmlText.h"

#include <cstdio>
#include <sstream>

namespace {

// Text as XML 1.0 takes it in an attribute or an element: markup escaped, and the control characters it
// forbids (a scenario line may carry them) shown as U+FFFD.
std::string xmlText(const std::string& text) {
    std::string allowed;
    for (char c : text) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
        // there and be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            allowed += "\xEF\xBF\xBD";
        else
            allowed += c;
    }
    // Line breaks are replaced after htmlText has run; done earlier, the ampersand of the
    // reference would itself be escaped.
    std::string out;
    for (char c : htmlText(allowed)) {
        if (c == '\n')
            out += "&#10;"; // an attribute keeps its line breaks only as a reference
        else
            out += c;
    }
    return out;
}

// Three decimals, so 1.5 becomes "1.500".
std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

std::string junitReport(const std::vector<ScenarioResult>& results, const std::string& suiteName) {
    int failures = 0, errors = 0;
    double total = 0;
    for (const ScenarioResult& result : results) {
        // Each comparison adds 0 or 1: status 1 counts as a failure, status 2 as an error.
        failures += result.outcome.status == 1;
        errors += result.outcome.status == 2;
        total += result.seconds;
    }
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites tests=\"" << results.size() << "\" failures=\"" << failures << "\" errors=\""
        << errors << "\" time=\"" << seconds(total) << "\">\n"
        << "  <testsuite name=\"" << xmlText(suiteName) << "\" tests=\"" << results.size() << "\" failures=\""
        << failures << "\" errors=\"" << errors << "\" skipped=\"0\" time=\"" << seconds(total) << "\">\n";
    for (const ScenarioResult& result : results) {
        // "tests/lock/code.trivela" gives the class name "tests/lock" and the name "code"; a
        // script without a folder gets ".".
        const std::string folder = result.script.parent_path().string();
        xml << "    <testcase classname=\"" << xmlText(folder.empty() ? "." : folder) << "\" name=\""
            << xmlText(result.script.stem().string()) << "\" file=\"" << xmlText(result.script.string())
            << "\" time=\"" << seconds(result.seconds) << "\"";
        // A passed scenario has no content, so its element is closed at once.
        if (result.outcome.status == 0) {
            xml << "/>\n";
            continue;
        }
        const char* kind = result.outcome.status == 1 ? "failure" : "error";
        const std::string where = result.script.string() + ":" + std::to_string(result.outcome.line);
        // The message is given twice, as an attribute and, after the script and line, as the
        // element's text.
        xml << ">\n      <" << kind << " type=\"" << (result.outcome.status == 1 ? "expectation" : "scenario")
            << "\" message=\"" << xmlText(result.outcome.message) << "\">" << xmlText(where) << ": "
            << xmlText(result.outcome.message) << "</" << kind << ">\n    </testcase>\n";
    }
    xml << "  </testsuite>\n</testsuites>\n";
    return xml.str();
}
