/*
 * Turns a pane dump into labels, rows and footers for the pane's tests, and reads the texts those
 * tests expect from the language files.
 */
#include "tests/settings/PaneTestSupport.h"

#include "host/foundation/PropertyList.h"

namespace paneTest {

std::vector<std::string> labels(const json& pane) {
    std::vector<std::string> all;
    for (const json& group : pane["groups"])
        for (const json& row : group["rows"])
            all.push_back(row["label"]);
    return all;
}

// The first match wins when two groups share a label. The result is a copy, so changing it leaves
// the dump as it was.
json row(const json& pane, const std::string& label) {
    for (const json& group : pane["groups"])
        for (const json& entry : group["rows"])
            if (entry["label"] == label)
                return entry;
    return nullptr;
}

json footer(const json& pane, std::size_t group) {
    return pane["groups"][group]["footer"];
}

std::string text(const std::string& code, const std::string& key) {
    std::optional<PlistValue> file =
        propertyList::readFile(std::string(TRIVELA_SOURCE_DIR) + "/resources/languages/" + code + ".plist");
    // `value` points into `file`, so the text is copied out before `file` goes.
    const PlistValue* value = file ? file->find(key) : nullptr;
    return value && value->asString() ? *value->asString() : "(missing " + key + ")";
}

std::string passcodePage() {
    return "settings-app open\nsettings-app tap Configuration\nsettings-app tap Security\n";
}

} // namespace paneTest
